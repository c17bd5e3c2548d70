/*
 * Checks the values that the paint record structures hold after construction, both from the full
 * argument list and from the default constructor. It also checks the rule that turns a push
 * button's alignment into a text alignment. No drawing takes place.
 */
#include "toolkit/paint/VzPaintRecords.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using PushButton = CVzPaintManager::PAINTPUSHBUTTONDATA;
using CheckRadio = CVzPaintManager::PAINTCHECKRADIOBUTTONDATA;

TEST(PaintRecordsTest, PushButtonDefaultsAndDerivedAlignment)
{
    const RECT rect = {1, 2, 30, 40};
    // The arguments are positional and mostly bools, so a swapped pair would still compile; the
    // checks below pin down where they end up. The 9 gives the derived text alignment 5, while the
    // icon alignment is 8.
    PushButton record(nullptr, true, rect, nullptr, nullptr, false, true, false, false, true, false, false,
                      false, 9, nullptr, true, 77, false);
    EXPECT_EQ(std::wstring(record.m_sText), L"");
    for (COLORREF color :
         {record.m_clrForceTextDisabled, record.m_clrForceTextNormal, record.m_clrForceTextHover,
          record.m_clrForceTextPressed, record.m_clrForceIcon, record.m_clrForceBk})
        EXPECT_EQ(color, COLORREF(-1));
    EXPECT_TRUE(record.m_bHorz && record.m_bHover && record.m_bEnabled && record.m_bDropDown);
    EXPECT_FALSE(record.m_bSeparatedDropDown || record.m_bNoDropDownArrow || record.m_bPushedDropDown);
    EXPECT_EQ(record.m_nIconAlignment, 8);
    EXPECT_EQ(record.m_nCmdId, 77u);
    EXPECT_EQ(record.m_nDerivedTextAlignment, 5);
    EXPECT_EQ(PushButton().m_nDerivedTextAlignment, 5);
    EXPECT_EQ(std::wstring(PushButton().m_sText), L"");

    // The low two bits carry over, with 3 reduced to 1, and 8 adds 4: so 9 gives 1 + 4 = 5 and 10
    // gives 2 + 4 = 6. The values 4 and 16 contribute nothing.
    const struct
    {
        int alignment;
        int derived;
    } rows[] = {{0, 0}, {1, 1}, {2, 2}, {3, 1}, {8, 4}, {9, 5}, {10, 6}, {4, 0}, {16, 0}};
    for (const auto& row : rows)
        EXPECT_EQ(PushButton::DeriveTextAlignment(row.alignment), row.derived)
            << "alignment " << row.alignment;
}

TEST(PaintRecordsTest, CheckBoxMarginsAreOneAfterEitherConstructor)
{
    const RECT rect = {0, 0, 50, 20};
    const CheckRadio full(nullptr, 4, true, false, rect, nullptr, false, true, true, false, 1, nullptr, true);
    const CheckRadio empty;
    // One loop over both records keeps the two constructors to the same defaults.
    for (const CheckRadio* record : {&full, &empty}) {
        EXPECT_EQ(record->m_nTextMarginLeft, 1);
        EXPECT_EQ(record->m_nTextMarginTop, 1);
        EXPECT_EQ(record->m_nTextMarginRight, 1);
        EXPECT_EQ(record->m_nTextMarginBottom, 1);
        EXPECT_EQ(std::wstring(record->m_sText), L"");
        EXPECT_EQ(record->m_clrForceBk, COLORREF(-1));
    }
    EXPECT_EQ(empty.m_nAlignment, 8);
    EXPECT_EQ(full.m_nBoxState, 4);
    EXPECT_TRUE(full.m_bLeftText && full.m_bPushed && full.m_bEnabled && full.m_bExtraFlag);
    EXPECT_EQ(CVzPaintManager::MONITORINFODATA().m_bPrimaryMonitor, 1);
}

} // namespace
