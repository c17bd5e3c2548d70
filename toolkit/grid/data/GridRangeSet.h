// GridRangeSet: a set of cell ranges (inclusive rectangles in column/row coordinates) with the range
// algebra every grid uses for its selection, the areas of copy, cut, drag and clear, the cells a
// range walker visits and the area of a join. Pure data: it knows no grid.
#pragma once

#include "framework/include/afx.h"

#include "framework/include/AfxArray.h"
#include "framework/include/AfxRect.h"

// Swaps left/right and top/bottom where needed, in place.
void NormalizeRangeRect(CRect& rect);
// When the two overlap (inclusive bounds), replaces rect by the intersection and answers true.
bool IntersectRangeRects(CRect& rect, const CRect& other);

class GridRangeSet : public CArray<CRect, const CRect&>
{
public:
    GridRangeSet() = default;
    explicit GridRangeSet(const CRect& rect);
    GridRangeSet(const GridRangeSet& other);
    GridRangeSet& operator=(const GridRangeSet& other);
    ~GridRangeSet() override;

    void AssignPoint(int nColumn, int nRow);
    void AssignRect(const CRect& rect);
    void AssignSet(const GridRangeSet& other);

    int GetRangeCount() const { return (int)GetSize(); }
    CRect GetRangeAt(int nIndex) const { return GetAt(nIndex); }
    bool HasOneRange() const { return GetSize() == 1; }
    bool IsSingleCell() const;
    CRect GetBoundingRect() const;
    bool ContainsPoint(int nColumn, int nRow) const;
    void Offset(int nColumnDelta, int nRowDelta);
    // Inserts every range of the other set at the index, in order, unchecked.
    void InsertSetAt(const GridRangeSet& other, int nIndex);

    // The operations below keep the ranges disjoint. The plain forms expect normalised rectangles.
    void AddRangeUnion(const CRect& rect);
    // The one cell, or the rectangle in either corner order, added as AddRangeUnion adds a range.
    void AddCell(int nColumn, int nRow) { AddRangeUnion(CRect(nColumn, nRow, nColumn, nRow)); }
    void AddRect(const CRect& rect);
    void AddRangesUnion(const GridRangeSet& other);
    void AddNormalizedRects(const GridRangeSet& other);
    void XorRect(const CRect& rect);
    void XorRectNormalized(const CRect& rect);
    void XorSetFrom(const GridRangeSet& other, int nFirstIndex);
    void XorSet(const GridRangeSet& other);
    void ClipToRect(const CRect& rect);
    void ClipToRectNormalized(const CRect& rect);
    void IntersectWithSet(const GridRangeSet& other);
    void SubtractRect(const CRect& rect);
    void SubtractRectNormalized(const CRect& rect);
    void SubtractSet(const GridRangeSet& other);

    // Appends the pieces of the second rectangle outside the first: 0 when they do not overlap,
    // -1 when the second lies inside the first (nothing appended), 1 otherwise.
    int DifferenceOfRects(const CRect& first, const CRect& second);
    // Appends the pieces of the first rectangle outside the second; answers whether they overlap.
    bool AddRectMinusRect(const CRect& first, const CRect& second);

    static bool IsValidRangeRect(const CRect& rect)
    {
        return rect.left <= rect.right && rect.top <= rect.bottom;
    }

    // A cursor over every cell of a set: row by row within a range, ranges in order.
    class CellWalker
    {
    public:
        explicit CellWalker(const GridRangeSet& set);
        // Advances to the next cell; false past the last one.
        bool Next();
        bool IsValid() const { return m_nRangeIndex >= 0 && m_nRangeIndex < m_set.GetRangeCount(); }

        const GridRangeSet& m_set;
        int m_nRangeIndex = -1;
        int m_nColumn = 0;
        int m_nRow = 0;
    };

private:
    // The pieces of outer outside inner, in the fixed corner-then-band order, each well-formed.
    void AppendPiecesOutside(const CRect& outer, const CRect& inner);
    int FirstOverlapped(const CRect& rect, int nFrom) const;
};
