#pragma once
// Runs an application of a given class: runApplication<MyApplication>().
//
// The class is an application class of the platform (or one with the same members): its
// `sharedApplication<Class>()` makes or returns the shared application, `setActivationPolicy` takes its
// `ActivationPolicy::regular` and `run()` runs the event loop. The module itself does not depend on the
// application framework: the class brings it along.

namespace qo {

// Obtains the shared application of the class, makes it a regular application and runs its event loop;
// returns when the loop ends.
template <class Application>
void runApplication()
{
    Application& application = Application::template sharedApplication<Application>();
    application.setActivationPolicy(Application::ActivationPolicy::regular);
    application.run();
}

} // namespace qo
