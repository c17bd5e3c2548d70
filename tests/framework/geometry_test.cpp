// CPoint, CSize and CRect: the mixed-type operators and the rectangle operations MFC code leans on.
#include "framework/include/afx.h"
#include <gtest/gtest.h>

namespace {
::testing::AssertionResult SameRect(const CRect& actual, int l, int t, int r, int b)
{
    // Returning an AssertionResult lets a failing row print the corners it actually got.
    if (actual == CRect(l, t, r, b))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.left << "," << actual.top << "," << actual.right << "," << actual.bottom << ")";
}
} // namespace

TEST(Geometry, PointAndSizeArithmetic)
{
    CPoint point(10, 20);
    CSize size(3, 4);
    EXPECT_EQ(point + size, CPoint(13, 24));
    // Subtracting a point from a point gives a distance, a CSize, while adding a point to a size
    // gives a point.
    EXPECT_EQ(point - CPoint(1, 2), CSize(9, 18));
    EXPECT_EQ(size + CPoint(1, 1), CPoint(4, 5));
    EXPECT_EQ(-size, CSize(-3, -4));
    // The coordinates are packed as 16-bit words, so the low word has to be sign-extended: -5 must
    // not come back as 65531. Mouse positions left of a window need this.
    EXPECT_EQ(CPoint((LPARAM)MAKELPARAM(-5, 7)), CPoint(-5, 7));
    point -= size;
    EXPECT_EQ(point, CPoint(7, 16));
}

TEST(Geometry, RectangleOperations)
{
    struct Row
    {
        const char* name;
        CRect actual;
        int l, t, r, b;
    };
    CRect base(10, 20, 110, 220);
    CRect margins(1, 2, 3, 4);
    // Takes the rectangle by value, so each row changes its own copy and base keeps its corners
    // for the next rows and the checks after the loop.
    auto apply = [](CRect rect, auto change) {
        change(rect);
        return rect;
    };
    // Inflating by margins moves left and top outwards by subtraction: 10 - 1 = 9, 20 - 2 = 18,
    // 110 + 3 = 113, 220 + 4 = 224. Adding a rectangle does the same. Rectangles that do not meet
    // intersect to all zeros, and an empty one adds nothing to a union.
    Row rows[] = {
        {"inflate x y", apply(base, [](CRect& r) { r.InflateRect(5, 6); }), 5, 14, 115, 226},
        {"inflate rect", apply(base, [&](CRect& r) { r.InflateRect(&margins); }), 9, 18, 113, 224},
        {"deflate four", apply(base, [](CRect& r) { r.DeflateRect(1, 2, 3, 4); }), 11, 22, 107, 216},
        {"deflate size", apply(base, [](CRect& r) { r.DeflateRect(CSize(10, 20)); }), 20, 40, 100, 200},
        {"offset", apply(base, [](CRect& r) { r.OffsetRect(-10, 5); }), 0, 25, 100, 225},
        {"normalize", apply(CRect(5, 6, 1, 2), [](CRect& r) { r.NormalizeRect(); }), 1, 2, 5, 6},
        {"move to", apply(base, [](CRect& r) { r.MoveToXY(0, 0); }), 0, 0, 100, 200},
        {"plus point", base + CPoint(1, 1), 11, 21, 111, 221},
        {"plus rect inflates", base + &margins, 9, 18, 113, 224},
        {"intersect", base & CRect(100, 200, 300, 300), 100, 200, 110, 220},
        {"disjoint intersect", base & CRect(500, 500, 600, 600), 0, 0, 0, 0},
        {"union", base | CRect(0, 0, 1, 1), 0, 0, 110, 220},
        {"union with empty", base | CRect(), 10, 20, 110, 220},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(SameRect(row.actual, row.l, row.t, row.r, row.b));
    }
    EXPECT_EQ(base.Width(), 100);
    EXPECT_EQ(base.Height(), 200);
    // Halfway between the edges: (10 + 110) / 2 = 60 and (20 + 220) / 2 = 120.
    EXPECT_EQ(base.CenterPoint(), CPoint(60, 120));
    EXPECT_EQ(base.TopLeft(), CPoint(10, 20));
    EXPECT_EQ(base.BottomRight(), CPoint(110, 220));
    // Left and top edges belong to the rectangle, right and bottom do not, so x = 110 is outside.
    EXPECT_TRUE(base.PtInRect(CPoint(10, 20)));
    EXPECT_FALSE(base.PtInRect(CPoint(110, 20)));
    // No width is enough to be empty, whatever the height; a null rectangle needs all four corners
    // at zero.
    EXPECT_TRUE(CRect(5, 5, 5, 9).IsRectEmpty());
    EXPECT_TRUE(CRect().IsRectNull());
    CRect intersection;
    // The result is FALSE when nothing overlaps: the second rectangle ends at 5, before base
    // starts at 10.
    EXPECT_FALSE(intersection.IntersectRect(base, CRect(0, 0, 5, 5)));
}
