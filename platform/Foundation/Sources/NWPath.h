#pragma once
// The network path and its status; only the status values are used on this platform.

class NWPath {
public:
    enum class Status { satisfied, unsatisfied, requiresConnection };
};
