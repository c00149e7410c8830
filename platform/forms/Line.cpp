/*
 * Keeps a line's end points, colour, width and style, and invalidates the area it covers when they
 * change. End points are in the container's units, and rootBounds turns them into twips relative
 * to the root.
 */
#include "platform/forms/Line.h"

#include <algorithm>

#include "platform/forms/DesignWriter.h"
#include "platform/forms/Root.h"

namespace platform::forms {

Line::Line(Root& root, Container& container, std::u16string name, std::optional<int> index)
    : VisualControl(root, container, std::move(name), index) {}

// Works for end points in either order and widens the box by the full line width on each side. At
// one twip per unit, x from 100 to 40 with a 15 twip line gives left 25 and width 90.
TwipsRect Line::rootBounds() const {
    TwipsRect c = container().clientRootRect();
    double k = container().twipsPerUnit();
    double pad = width_ * kTwipsPerPixel;
    double l = std::min(x1_, x2_) * k, t = std::min(y1_, y2_) * k;
    double r = std::max(x1_, x2_) * k, b = std::max(y1_, y2_) * k;
    return {c.left + l - pad, c.top + t - pad, r - l + 2 * pad, b - t + 2 * pad};
}

void Line::changed() { root().invalidate(rootBounds()); }

// Invalidates twice, since the bounds move with the field: first where the line was, then where it
// is now.
void Line::set(float& field, float v) {
    changed();
    field = v;
    changed();
}

void Line::BorderColor(OLE_COLOR v) {
    color_ = v;
    changed();
}

void Line::BorderWidth(short v) {
    if (v < 1 || v > 8192) com::raiseError(com::errInvalidPropertyValue);
    // The old, perhaps wider, bounds must be invalidated before the width changes.
    changed();
    width_ = v;
    changed();
}

void Line::BorderStyle(short v) {
    if (v < 0 || v > 6) com::raiseError(com::errInvalidPropertyValue);
    // Style and colour do not alter the bounds, so one invalidation is enough.
    style_ = v;
    changed();
}

bool Line::applyDesign(const DesignReader& r) {
    if (r.is("X1")) x1_ = r.single();
    else if (r.is("Y1")) y1_ = r.single();
    else if (r.is("X2")) x2_ = r.single();
    else if (r.is("Y2")) y2_ = r.single();
    else if (r.is("BorderColor")) color_ = r.color();
    else if (r.is("BorderWidth")) width_ = static_cast<short>(r.integer(1, 8192));
    else if (r.is("BorderStyle")) style_ = static_cast<short>(r.integer(0, 6));
    else return VisualControl::applyDesign(r);
    return true;
}

void Line::saveDesign(FormNode& node) const {
    putNumber(node, "X1", x1_);
    putNumber(node, "Y1", y1_);
    putNumber(node, "X2", x2_);
    putNumber(node, "Y2", y2_);
    if (color_ != vbWindowText) putNumber(node, "BorderColor", color_);
    if (width_ != 1) putNumber(node, "BorderWidth", width_);
    if (style_ != 1) putNumber(node, "BorderStyle", style_);
    VisualControl::saveDesign(node);
}

}  // namespace platform::forms
