#pragma once
// The handle of the loaded image (executable or library) that contains a call site.

extern "C" void* __dso_handle;

namespace qo {

using ImageHandle = const void*;

} // namespace qo

// As a default argument this names the caller's image, since every image has its own hidden __dso_handle.
#define QO_CALLER_IMAGE (static_cast<::qo::ImageHandle>(&__dso_handle))
