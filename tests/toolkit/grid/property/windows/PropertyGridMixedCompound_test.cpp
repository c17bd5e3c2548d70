// A compound shown for two stores at once: Reset on one of its parts, and a typed compound text that the
// second store's parts refuse. Each store's compound keeps a text composed of its own parts.
#include "tests/toolkit/grid/property/windows/PropertyGridFixture.h"

#include "toolkit/grid/cells/text/VzGridCellString.h"
#include "toolkit/grid/property/compound/VzPropertyValueMixedCompound.h"
#include "toolkit/grid/property/model/VzPropertyCategory.h"
#include "toolkit/grid/property/model/VzPropertyListSeparator.h"

namespace {

std::wstring Joined(LPCWSTR pszFirst, LPCWSTR pszSecond)
{
    return std::wstring(pszFirst) + LPCWSTR(VzPropertyListSeparator()) + L" " + pszSecond;
}

std::wstring CellText(CVzGridCell* pCell)
{
    CString strText;
    if (pCell)
        pCell->GetText(strText);
    return LPCWSTR(strText);
}

CVzPropertyItem* FindChild(CVzPropertyItem* pParent, LPCTSTR pszName)
{
    int nPosition = -1;
    return pParent ? pParent->FindChildByName(pszName, nPosition, nullptr) : nullptr;
}

// A store whose calibration range holds two texts where the demo store holds two numbers.
struct TextRangeStore
{
    TextRangeStore()
    {
        pRange = new CVzPropertyValueCompound(_T("Range"));
        for (LPCTSTR pszName : {_T("Low"), _T("High")}) {
            auto* pPart = new CVzPropertyValue(pszName);
            pPart->CreateValueCell(RUNTIME_CLASS(CVzGridCellString))->SetText(_T("free"), false);
            pPart->ResetDefaultFromValue();
            pRange->InsertItem(pPart, -1);
        }
        pRange->ResetDefaultFromValue();
        auto* pCalibration = new CVzPropertyCategory(_T("Calibration"));
        pCalibration->InsertItem(pRange, -1);
        store.InsertItem(pCalibration, -1);
    }
    CVzPropertyStore store{_T("Text meter")};
    CVzPropertyValueCompound* pRange = nullptr;
};

class PropertyGridMixedCompound : public PropertyGridFixture
{
protected:
    // The two stores combined and shown; the combination points into them, so it goes before them.
    struct Combined
    {
        Combined(CDemoPropertyGridCtrl& ctrl, CVzPropertyStore& first, CVzPropertyStore& second,
                 CVzPropertyStore& shownAfter)
            : ctrl(ctrl), shownAfter(shownAfter)
        {
            store.CombineWith(&first);
            store.CombineWith(&second);
            store.PruneCombined(2);
            ctrl.SetPropertyStore(&store);
            pRange = FindChild(FindChild(&store, _T("Calibration")), _T("Range"));
        }
        ~Combined() { ctrl.SetPropertyStore(&shownAfter); }
        CDemoPropertyGridCtrl& ctrl;
        CVzPropertyStore& shownAfter;
        CVzPropertyStore store{_T("Both meters")};
        CVzPropertyItem* pRange = nullptr;
    };
};

TEST_F(PropertyGridMixedCompound, ResetOnAPartKeepsEachStoresCompoundText)
{
    PropertyDemoStore second;
    second.pRangeHigh->GetValueCell()->SetText(_T("500"), false);
    second.pRangeHigh->ResetDefaultFromValue();
    second.pRange->UpdateValueText();
    second.pRange->ResetDefaultFromValue();
    m_demo.pRangeLow->GetValueCell()->SetText(_T("5"), false);
    m_demo.pRange->UpdateValueText();
    const Combined combined(m_ctrl, *m_demo.pStore, *second.pStore, *m_demo.pStore);
    CVzPropertyItem* pRange = combined.pRange;
    ASSERT_TRUE(pRange && pRange->IsKindOf(RUNTIME_CLASS(CVzPropertyValueMixedCompound)));
    auto* pLow = static_cast<CVzPropertyValueMixedCompound*>(pRange)->GetPartAt(0);
    ASSERT_NE(nullptr, pLow);

    m_ctrl.ResetItem(&Categorized(), pLow);
    EXPECT_EQ(L"0", std::wstring(LPCWSTR(m_demo.pRangeLow->GetValueText())));
    EXPECT_EQ(Joined(L"0", L"200"), CellText(m_demo.pRange->GetValueCell()));
    EXPECT_EQ(Joined(L"0", L"500"), CellText(second.pRange->GetValueCell()));
    // The stores still disagree: the combined row hides its text.
    CVzGridCell* pRowCell =
        Categorized().GetRowCell(Categorized().FindNodeOfItem(pRange), CVzPropertyGridWnd::kValueColumn);
    ASSERT_NE(nullptr, pRowCell);
    EXPECT_TRUE(pRowCell->IsValueHidden());
}

// The first store takes any text; the demo store's numbers refuse "x", so nothing is applied anywhere.
TEST_F(PropertyGridMixedCompound, ATextThatTheSecondStoreRefusesChangesNoStore)
{
    TextRangeStore text;
    const Combined combined(m_ctrl, text.store, *m_demo.pStore, *m_demo.pStore);
    CVzPropertyItem* pRange = combined.pRange;
    ASSERT_TRUE(pRange && pRange->IsKindOf(RUNTIME_CLASS(CVzPropertyValueMixedCompound)));
    Focus(Categorized(), pRange);
    const std::wstring strTyped = Joined(L"5", L"x");
    PostKeyWithProbes(VK_RETURN, {[this, &strTyped]() {
                          HWND hEditor = Categorized().GetActiveEditorWindow();
                          ASSERT_NE(nullptr, hEditor);
                          ::SetWindowText(hEditor, strTyped.c_str());
                          ::PostMessage(hEditor, WM_KEYDOWN, VK_RETURN, 1);
                      }});
    EXPECT_EQ(L"0", std::wstring(LPCWSTR(m_demo.pRangeLow->GetValueText())));
    EXPECT_EQ(L"200", std::wstring(LPCWSTR(m_demo.pRangeHigh->GetValueText())));
    EXPECT_EQ(Joined(L"0", L"200"), CellText(m_demo.pRange->GetValueCell()));
    EXPECT_EQ(L"free", std::wstring(LPCWSTR(text.pRange->GetChildAt(0)->GetValueText())));
    EXPECT_EQ(Joined(L"free", L"free"), CellText(text.pRange->GetValueCell()));
    EXPECT_TRUE(m_ctrl.m_applied.empty());
}

} // namespace
