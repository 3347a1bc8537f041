#include "OndrixApp/UReportWindowPresentationMode.h"

namespace ondrix {

std::string_view rawValue(UReportWindowPresentationMode mode)
{
    switch (mode) {
    case UReportWindowPresentationMode::none: return "none";
    case UReportWindowPresentationMode::appModal: return "appModal";
    case UReportWindowPresentationMode::windowSheet: return "windowSheet";
    }
    return "none";
}

std::optional<UReportWindowPresentationMode> uReportWindowPresentationModeFromRawValue(std::string_view text)
{
    for (auto mode : {UReportWindowPresentationMode::none, UReportWindowPresentationMode::appModal,
                      UReportWindowPresentationMode::windowSheet})
        if (rawValue(mode) == text)
            return mode;
    return std::nullopt;
}

}  // namespace ondrix
