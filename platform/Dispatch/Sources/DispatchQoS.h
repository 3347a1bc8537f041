#pragma once

// Quality-of-service classes of dispatch queues. They name the intent of the
// work; all classes share one thread pool here.
struct DispatchQoS {
    enum class QoSClass { background, utility, default_, userInitiated, userInteractive, unspecified };

    QoSClass qosClass = QoSClass::unspecified;

    static constexpr DispatchQoS background() { return {QoSClass::background}; }
    static constexpr DispatchQoS utility() { return {QoSClass::utility}; }
    static constexpr DispatchQoS default_() { return {QoSClass::default_}; }
    static constexpr DispatchQoS userInitiated() { return {QoSClass::userInitiated}; }
    static constexpr DispatchQoS userInteractive() { return {QoSClass::userInteractive}; }
    static constexpr DispatchQoS unspecified() { return {QoSClass::unspecified}; }

    friend bool operator==(const DispatchQoS&, const DispatchQoS&) = default;
};
