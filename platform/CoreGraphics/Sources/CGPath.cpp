#include "CoreGraphics/CGPath.h"

size_t CGPathElement::pointCount() const {
    switch (type) {
    case CGPathElementType::moveToPoint:
    case CGPathElementType::addLineToPoint: return 1;
    case CGPathElementType::addQuadCurveToPoint: return 2;
    case CGPathElementType::addCurveToPoint: return 3;
    case CGPathElementType::closeSubpath: return 0;
    }
    return 0;
}

bool operator==(const CGPathElement& a, const CGPathElement& b) {
    if (a.type != b.type) return false;
    for (size_t i = 0; i < a.pointCount(); ++i) {
        if (!(a.points[i] == b.points[i])) return false;
    }
    return true;
}

void CGPath::moveTo(CGPoint point) {
    mElements.push_back({CGPathElementType::moveToPoint, {point}});
    mCurrent = mSubpathStart = point;
}

void CGPath::addLineTo(CGPoint point) {
    if (!mCurrent) return;
    mElements.push_back({CGPathElementType::addLineToPoint, {point}});
    mCurrent = point;
}

void CGPath::addQuadCurveTo(CGPoint end, CGPoint control) {
    if (!mCurrent) return;
    mElements.push_back({CGPathElementType::addQuadCurveToPoint, {control, end}});
    mCurrent = end;
}

void CGPath::addCurveTo(CGPoint end, CGPoint control1, CGPoint control2) {
    if (!mCurrent) return;
    mElements.push_back({CGPathElementType::addCurveToPoint, {control1, control2, end}});
    mCurrent = end;
}

void CGPath::closeSubpath() {
    if (!mCurrent) return;
    mElements.push_back({CGPathElementType::closeSubpath, {}});
    mCurrent = mSubpathStart;
}

void CGPath::addRect(const CGRect& rect) {
    CGRect r = rect.standardized();
    moveTo({r.minX(), r.minY()});
    addLineTo({r.maxX(), r.minY()});
    addLineTo({r.maxX(), r.maxY()});
    addLineTo({r.minX(), r.maxY()});
    closeSubpath();
}

void CGPath::addPath(const CGPath& path) {
    if (&path == this) {
        auto copy = path.mElements;
        mElements.insert(mElements.end(), copy.begin(), copy.end());
        return;
    }
    mElements.insert(mElements.end(), path.mElements.begin(), path.mElements.end());
    if (path.mCurrent) {
        mCurrent = path.mCurrent;
        mSubpathStart = path.mSubpathStart;
    }
}
