#pragma once
// The two panes of a document window: the document's XML on top, its generated files below.

namespace ondrix {

enum class DocumentViewID { xib, files };

}  // namespace ondrix
