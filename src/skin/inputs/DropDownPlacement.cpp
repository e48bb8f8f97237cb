/*
 * Computes the list's rectangle from three rectangles alone, keeping its left edge and width and
 * changing only its top and height.
 */
#include "DropDownPlacement.h"

#include <algorithm>

QRect listBesideField(const QRect &list, const QRect &field, const QRect &bounds)
{
    if (list.top() >= bounds.top() && list.bottom() <= bounds.bottom())
        return list;
    const int below = bounds.bottom() - field.bottom();
    const int above = field.top() - bounds.top();
    QRect placed = list;
    // For example, list 300, below 200, above 150 goes below at height 200, ending on
    // bounds.bottom().
    if (list.height() <= below || (list.height() > above && below >= above)) {
        placed.moveTop(field.bottom() + 1);
        placed.setHeight(std::min(list.height(), below));
    } else {
        placed.setHeight(std::min(list.height(), above));
        placed.moveBottom(field.top() - 1);
    }
    return placed;
}
