#pragma once
// A cell of an outline or table view; -1 where a point lies outside every column or row.

namespace qo {

struct SCellLocation {
    long column = -1;
    long row = -1;

    friend bool operator==(const SCellLocation&, const SCellLocation&) = default;
};

}  // namespace qo
