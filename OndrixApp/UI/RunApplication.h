#pragma once
// Runs the application: the test host under unit tests and previews, else Application.
namespace ondrix {

// Creates the shared application of the chosen class, makes it a regular application and runs its event
// loop; returns when the loop ends.
void runApplication();

}  // namespace ondrix
