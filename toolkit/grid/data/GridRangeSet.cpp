// GridRangeSet: construction and queries, piece arithmetic, union, toggle, intersection and
// subtraction, and the cell walker.
#include "toolkit/grid/data/GridRangeSet.h"

#include <algorithm>

// Keeps a list of cell rectangles and does set arithmetic on it. Bounds are inclusive, so a
// rectangle whose left equals its right is one column wide, and a neighbouring piece starts one
// past an edge. Union, toggle and subtraction look for a range that overlaps the incoming
// rectangle and cut one or both into pieces through AppendPiecesOutside, while intersection clips
// copies. Cutting needs left not above right and top not above bottom, so the entry points for
// rectangles in either corner order swap the bounds first. Pieces are collected in temporary sets
// before they enter the set itself.
void NormalizeRangeRect(CRect& rect)
{
    if (rect.left > rect.right)
        std::swap(rect.left, rect.right);
    if (rect.top > rect.bottom)
        std::swap(rect.top, rect.bottom);
}

// A shared edge counts as overlap because the bounds are inclusive: columns 0..2 and 2..4 have
// column 2 in common, while 0..2 and 3..4 have none.
static bool RangesOverlap(const CRect& a, const CRect& b)
{
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// Without a common cell rect keeps its old bounds, and the caller decides what becomes of it;
// ClipToRect removes the range.
bool IntersectRangeRects(CRect& rect, const CRect& other)
{
    if (!RangesOverlap(rect, other))
        return false;
    rect = CRect(std::max(rect.left, other.left), std::max(rect.top, other.top),
                 std::min(rect.right, other.right), std::min(rect.bottom, other.bottom));
    return true;
}

static CRect Normalized(CRect rect)
{
    NormalizeRangeRect(rect);
    return rect;
}

// ---- Construction and queries ----

GridRangeSet::GridRangeSet(const CRect& rect)
{
    Add(Normalized(rect));
}

GridRangeSet::GridRangeSet(const GridRangeSet& other) : CArray()
{
    Copy(other);
}

GridRangeSet& GridRangeSet::operator=(const GridRangeSet& other)
{
    // Copying a set onto itself would rewrite the array being read.
    if (this != &other)
        Copy(other);
    return *this;
}

GridRangeSet::~GridRangeSet()
{
    RemoveAll();
}

void GridRangeSet::AssignPoint(int nColumn, int nRow)
{
    RemoveAll();
    Add(CRect(nColumn, nRow, nColumn, nRow));
}

void GridRangeSet::AssignRect(const CRect& rect)
{
    RemoveAll();
    Add(Normalized(rect));
}

void GridRangeSet::AssignSet(const GridRangeSet& other)
{
    *this = other;
}

bool GridRangeSet::IsSingleCell() const
{
    if (!HasOneRange())
        return false;
    const CRect& rect = GetAt(0);
    return rect.left == rect.right && rect.top == rect.bottom;
}

// For an empty set the answer is (0,0,0,0), which with inclusive bounds is also the rectangle of
// the single cell 0,0. A caller that must tell the two apart has to ask IsEmpty.
CRect GridRangeSet::GetBoundingRect() const
{
    if (IsEmpty())
        return CRect(0, 0, 0, 0);
    CRect bounds = GetAt(0);
    for (INT_PTR i = 1; i < GetSize(); i++) {
        const CRect& rect = GetAt(i);
        bounds = CRect(std::min(bounds.left, rect.left), std::min(bounds.top, rect.top),
                       std::max(bounds.right, rect.right), std::max(bounds.bottom, rect.bottom));
    }
    return bounds;
}

bool GridRangeSet::ContainsPoint(int nColumn, int nRow) const
{
    for (INT_PTR i = 0; i < GetSize(); i++) {
        const CRect& rect = GetAt(i);
        if (nColumn >= rect.left && nColumn <= rect.right && nRow >= rect.top && nRow <= rect.bottom)
            return true;
    }
    return false;
}

// All ranges move by the same amount, so disjoint ranges stay disjoint and no overlap check is
// needed.
void GridRangeSet::Offset(int nColumnDelta, int nRowDelta)
{
    if (nColumnDelta == 0 && nRowDelta == 0)
        return;
    for (INT_PTR i = 0; i < GetSize(); i++)
        GetAt(i).OffsetRect(nColumnDelta, nRowDelta);
}

void GridRangeSet::InsertSetAt(const GridRangeSet& other, int nIndex)
{
    // The index grows with i to keep the order; inserting each range at nIndex itself would
    // reverse it.
    for (int i = 0; i < other.GetRangeCount(); i++)
        InsertAt(nIndex + i, other.GetAt(i));
}

int GridRangeSet::FirstOverlapped(const CRect& rect, int nFrom) const
{
    for (int i = nFrom; i < GetRangeCount(); i++) {
        if (RangesOverlap(GetAt(i), rect))
            return i;
    }
    return -1;
}

// ---- Pieces of one rectangle outside another ----

void GridRangeSet::AppendPiecesOutside(const CRect& outer, const CRect& inner)
{
    // The common part of the two rectangles. It is well-formed only if they overlap, which both
    // callers check first.
    const int nLeft = std::max(outer.left, inner.left), nRight = std::min(outer.right, inner.right);
    const int nTop = std::max(outer.top, inner.top), nBottom = std::min(outer.bottom, inner.bottom);
    // A side has pieces only where the outer rectangle reaches past the inner one, which is asked before
    // the row or column beside the inner one is formed: at the ends of the int range it would wrap.
    const bool bAbove = outer.top < inner.top;
    const bool bBelow = outer.bottom > inner.bottom;
    const bool bLeft = outer.left < inner.left;
    const bool bRight = outer.right > inner.right;
    auto add = [this](const CRect& piece) {
        if (IsValidRangeRect(piece))
            Add(piece);
    };
    // With outer (0,0,4,4) and inner (1,1,2,2) the corners are (0,0,0,0), (3,0,4,0), (0,3,0,4) and
    // (3,3,4,4), the bands (1,0,2,0), (0,1,0,2), (1,3,2,4) and (3,1,4,2). That makes 9 plus 12
    // cells: the 25 of outer less the 4 of inner, none twice.
    if (bAbove && bLeft)
        add(CRect(outer.left, outer.top, inner.left - 1, inner.top - 1));
    if (bAbove && bRight)
        add(CRect(inner.right + 1, outer.top, outer.right, inner.top - 1));
    if (bBelow && bLeft)
        add(CRect(outer.left, inner.bottom + 1, inner.left - 1, outer.bottom));
    if (bBelow && bRight)
        add(CRect(inner.right + 1, inner.bottom + 1, outer.right, outer.bottom));
    // The bands beside the common part: top, left, bottom, right.
    if (bAbove)
        add(CRect(nLeft, outer.top, nRight, inner.top - 1));
    if (bLeft)
        add(CRect(outer.left, nTop, inner.left - 1, nBottom));
    if (bBelow)
        add(CRect(nLeft, inner.bottom + 1, nRight, outer.bottom));
    if (bRight)
        add(CRect(inner.right + 1, nTop, outer.right, nBottom));
}

// The rectangle being cut is the second argument here but the first in AddRectMinusRect; swapping
// them by mistake keeps the wrong side.
int GridRangeSet::DifferenceOfRects(const CRect& first, const CRect& second)
{
    const CRect inner = Normalized(first), outer = Normalized(second);
    if (!RangesOverlap(inner, outer))
        return 0;
    if (outer.left >= inner.left && outer.right <= inner.right && outer.top >= inner.top &&
        outer.bottom <= inner.bottom)
        return -1;
    AppendPiecesOutside(outer, inner);
    return 1;
}

// Also answers true when the second rectangle covers the first and no piece is appended.
// SubtractRect depends on that to drop a range that is covered completely.
bool GridRangeSet::AddRectMinusRect(const CRect& first, const CRect& second)
{
    if (!RangesOverlap(first, second))
        return false;
    AppendPiecesOutside(first, second);
    return true;
}

// ---- Union ----

void GridRangeSet::AddRangeUnion(const CRect& rect)
{
    const int nOverlapped = FirstOverlapped(rect, 0);
    if (nOverlapped < 0) {
        Add(rect);
        return;
    }
    // Existing ranges are never split: only the parts of the new range outside them are added.
    GridRangeSet pieces;
    // A piece may still overlap another range, so each goes through the whole search again; pieces
    // shrink with every cut, which ends the recursion. Adding (1,1,3,3) to a set holding (0,0,2,2)
    // adds (3,3,3,3), (1,3,2,3) and (3,1,3,2). A rectangle that is already covered yields no
    // pieces and changes nothing.
    pieces.DifferenceOfRects(GetAt(nOverlapped), rect);
    for (int i = 0; i < pieces.GetRangeCount(); i++)
        AddRangeUnion(pieces.GetAt(i));
}

void GridRangeSet::AddRect(const CRect& rect)
{
    AddRangeUnion(Normalized(rect));
}

void GridRangeSet::AddRangesUnion(const GridRangeSet& other)
{
    for (int i = 0; i < other.GetRangeCount(); i++)
        AddRangeUnion(other.GetAt(i));
}

void GridRangeSet::AddNormalizedRects(const GridRangeSet& other)
{
    for (int i = 0; i < other.GetRangeCount(); i++)
        AddRect(other.GetAt(i));
}

// ---- Toggle ----

void GridRangeSet::XorRect(const CRect& rect)
{
    const int nOverlapped = FirstOverlapped(rect, 0);
    if (nOverlapped < 0) {
        Add(rect);
        return;
    }
    const CRect overlapped = GetAt(nOverlapped);
    // Toggling (2,0,4,0) against (0,0,2,0) leaves (3,0,4,0) of the new rectangle and (0,0,1,0) of
    // the old range; the common cell 2,0 is in neither. With two equal rectangles both sets stay
    // empty and the range disappears.
    GridRangeSet piecesOfRect, piecesOfOverlapped;
    piecesOfRect.DifferenceOfRects(overlapped, rect);
    piecesOfOverlapped.AddRectMinusRect(overlapped, rect);
    RemoveAt(nOverlapped);
    // Ranges before nOverlapped were already found not to overlap, so the search resumes at the
    // index the removed range had.
    if (FirstOverlapped(rect, nOverlapped) < 0) {
        InsertSetAt(piecesOfRect, nOverlapped);
    } else {
        // The pieces meet later ranges: each is toggled against the set instead of inserted whole.
        for (int i = 0; i < piecesOfRect.GetRangeCount(); i++)
            XorRect(piecesOfRect.GetAt(i));
    }
    // The remains of the old range need no toggling: they lie outside rect, and the old range was
    // disjoint from the others.
    Append(piecesOfOverlapped);
}

void GridRangeSet::XorRectNormalized(const CRect& rect)
{
    XorRect(Normalized(rect));
}

void GridRangeSet::XorSetFrom(const GridRangeSet& other, int nFirstIndex)
{
    // A negative start means the first range; a start past the end toggles nothing.
    for (int i = std::max(nFirstIndex, 0); i < other.GetRangeCount(); i++)
        XorRectNormalized(other.GetAt(i));
}

void GridRangeSet::XorSet(const GridRangeSet& other)
{
    if (IsEmpty()) {
        *this = other;
        return;
    }
    if (other.IsEmpty())
        return;
    // Computes the union less the common part, both taken from copies before this set is
    // overwritten. Ranges of other that overlap each other count once here, whereas XorSetFrom
    // would toggle their shared cells twice.
    GridRangeSet unionSet(*this), common(*this);
    unionSet.AddNormalizedRects(other);
    common.IntersectWithSet(other);
    *this = unionSet;
    SubtractSet(common);
}

// ---- Intersection ----

void GridRangeSet::ClipToRect(const CRect& rect)
{
    // The index advances only when a range is kept, since removing one moves the next into its
    // place.
    for (INT_PTR i = 0; i < GetSize();) {
        if (IntersectRangeRects(GetAt(i), rect))
            i++;
        else
            RemoveAt(i);
    }
}

void GridRangeSet::ClipToRectNormalized(const CRect& rect)
{
    ClipToRect(Normalized(rect));
}

void GridRangeSet::IntersectWithSet(const GridRangeSet& other)
{
    if (IsEmpty())
        return;
    GridRangeSet result;
    for (int i = 0; i < other.GetRangeCount(); i++) {
        // Each range of other clips a fresh copy of the whole set. The parts are joined by union,
        // so cells covered by two ranges of other enter the result once.
        GridRangeSet clipped(*this);
        clipped.ClipToRectNormalized(other.GetAt(i));
        result.AddNormalizedRects(clipped);
    }
    *this = result;
}

// ---- Subtraction ----

void GridRangeSet::SubtractRect(const CRect& rect)
{
    for (int i = 0; i < GetRangeCount();) {
        GridRangeSet pieces;
        if (!pieces.AddRectMinusRect(GetAt(i), rect)) {
            i++;
            continue;
        }
        RemoveAt(i);
        InsertSetAt(pieces, i);
        // The pieces already lie outside rect and are skipped. When rect covered the range the
        // count is 0, and i then stands on the range that moved up.
        i += pieces.GetRangeCount();
    }
}

void GridRangeSet::SubtractRectNormalized(const CRect& rect)
{
    SubtractRect(Normalized(rect));
}

void GridRangeSet::SubtractSet(const GridRangeSet& other)
{
    for (int i = 0; i < other.GetRangeCount() && !IsEmpty(); i++)
        SubtractRectNormalized(other.GetAt(i));
}

// ---- Cell walker ----

GridRangeSet::CellWalker::CellWalker(const GridRangeSet& set) : m_set(set)
{
    // An empty set leaves the range index at -1, so IsValid is false from the start. Otherwise the
    // walker already stands on the first cell, which has to be read before calling Next.
    if (set.IsEmpty())
        return;
    m_nRangeIndex = 0;
    m_nColumn = set.GetAt(0).left;
    m_nRow = set.GetAt(0).top;
}

bool GridRangeSet::CellWalker::Next()
{
    if (!IsValid())
        return false;
    // For a range (0,0,1,1) the cells come as (0,0), (1,0), (0,1), (1,1). The set is held by
    // reference and must outlive the walker.
    const CRect& range = m_set.GetAt(m_nRangeIndex);
    if (++m_nColumn <= range.right)
        return true;
    m_nColumn = range.left;
    if (++m_nRow <= range.bottom)
        return true;
    // Past the last range the index equals the count, so IsValid turns false and further calls
    // keep answering false.
    if (++m_nRangeIndex >= m_set.GetRangeCount())
        return false;
    m_nColumn = m_set.GetAt(m_nRangeIndex).left;
    m_nRow = m_set.GetAt(m_nRangeIndex).top;
    return true;
}
