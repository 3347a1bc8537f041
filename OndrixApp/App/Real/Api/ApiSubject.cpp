/*
 * Maps each subject separately to its token text and its endpoint; a new enumerator needs a case
 * in both switches, or the final return treats it as a report.
 */
#include "OndrixAppTarget/Real/Api/ApiSubject.h"

namespace ondrix {

std::string_view rawValue(ApiSubject subject)
{
    switch (subject) {
    case ApiSubject::report: return "report";
    case ApiSubject::feedback: return "feedback";
    case ApiSubject::crashReport: return "crashReport";
    }
    return "report";
}

std::string_view endpointPath(ApiSubject subject)
{
    switch (subject) {
    case ApiSubject::report: return "issues";
    case ApiSubject::feedback: return "feedbacks";
    case ApiSubject::crashReport: return "crashReports";
    }
    return "issues";
}

}  // namespace ondrix
