// CVzGridCellUpDownColorPart: one colour component from 0 to 255 with a swatch of its pure colour,
// stepped with the up-down buttons or chosen from nine levels in its drop-down list.
#pragma once

#include "toolkit/grid/cells/updown/VzGridCellUpDown.h"

class CVzGridCellUpDownColorPart : public CVzGridCellUpDown
{
    DECLARE_SERIAL(CVzGridCellUpDownColorPart)
public:
    enum Component : int
    {
        kComponentNone = 0,
        kComponentRed = 1,
        kComponentGreen = 2,
        kComponentBlue = 3,
    };
    static constexpr int kMinLevel = 0, kMaxLevel = 255, kDefaultSwatchExtent = 8;
    // The archive layout; a newer one is refused rather than misread.
    static constexpr UINT kArchiveSchema = 1;

    explicit CVzGridCellUpDownColorPart(CVzGridDataProvider* pDataProvider = nullptr);

    // The number cell, then the swatch size (raw 8) and the component (one byte); cells of the first
    // layout load too.
    void Serialize(CArchive& ar) override;
    // The number cell; the component and swatch of another colour-part cell, else none and 8 x 8.
    void Assign(const CVzGridCell& other) override;
    CVzGridCell* Clone(IMalloc* pMalloc) const override { return stat_CloneAs(*this, pMalloc); }
    // The swatch in the component's pure colour of the value; crossed out when there is no value.
    void PaintIcon(CDC& dc, const GridCellPlace& place, const CRect& rcIcon) override;
    bool CanStepUp(const GridCellPlace& place) override { return CanStepWithin(place, true, kMaxLevel); }
    bool CanStepDown(const GridCellPlace& place) override { return CanStepWithin(place, false, kMinLevel); }
    // The swatch size for a component, else none.
    CSize GetIconSize() const override;
    HRESULT ParseText(LPCTSTR pszText) const override { return ParseTextWithin(pszText, kMinLevel, kMaxLevel); }
    bool OnListInit(CVzPopupInplaceListBox& list, GridCellEventInfo& info) override;
    // Each level with a swatch of its colour.
    void PaintListItem(CVzPopupInplaceListBox& list, GridCellEventInfo& info, LPDRAWITEMSTRUCT pDraw) override;
    void MeasureListItem(CVzPopupInplaceListBox& list, GridCellEventInfo& info,
                         LPMEASUREITEMSTRUCT pMeasure) override;

    // 0, 32, ..., 224 and 255.
    virtual void GetListValues(CArray<int, int>& values) const;

    int GetComponent() const { return m_nComponent; }
    void SetComponent(int nComponent) { m_nComponent = nComponent; }
    CSize GetSwatchSize() const { return CSize(m_nSwatchWidth, m_nSwatchHeight); }
    void SetSwatchSize(int nWidth, int nHeight)
    {
        m_nSwatchWidth = nWidth;
        m_nSwatchHeight = nHeight;
    }
    // The pure colour of the component at the level's low byte; -1 without a component.
    COLORREF GetComponentColor(int nLevel) const;

private:
    bool HasComponent() const { return m_nComponent >= kComponentRed && m_nComponent <= kComponentBlue; }

    int m_nComponent = kComponentNone;
    int m_nSwatchWidth = kDefaultSwatchExtent;
    int m_nSwatchHeight = kDefaultSwatchExtent;
};
