#include "DropDownPlacement.h"

#include "QtPrinting.h"

#include <gtest/gtest.h>

// A field 20 pixels high in a window 0..299 high; the list as the toolkit placed it, and where it
// goes so that every item stays inside the window.
TEST(DropDownPlacement, TheListStaysWithinTheWindow)
{
    const QRect window(0, 0, 200, 300);
    const struct {
        const char *what;
        QRect field, list, placed;
    } cases[] = {
        {"fits below", QRect(10, 50, 100, 20), QRect(10, 70, 100, 120), QRect(10, 70, 100, 120)},
        {"runs off below: above", QRect(10, 250, 100, 20), QRect(10, 270, 100, 120), QRect(10, 130, 100, 120)},
        {"placed off above, fits below", QRect(10, 20, 100, 20), QRect(10, -100, 100, 120), QRect(10, 40, 100, 120)},
        {"fits nowhere, more room below", QRect(10, 100, 100, 20), QRect(10, 120, 100, 400), QRect(10, 120, 100, 180)},
        {"fits nowhere, more room above", QRect(10, 200, 100, 20), QRect(10, 220, 100, 400), QRect(10, 0, 100, 200)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(listBesideField(c.list, c.field, window), c.placed) << c.what;
}
