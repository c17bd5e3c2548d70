// The J58 outputs page over a register link of a decoded block chain: the block tree, the parameters
// of the selected block, the diagram drawn by Graphviz and dragged in its view, and Set and Revert.
#include "app/pages/j58/Dlg_J58Outputs.h"

#include "tests/app/pages/PageFixture.h"
#include "app/pages/res/PagesResource.h"
#include "toolkit/controls/tree/VzTreeCtrlItemInfo.h"

#include <algorithm>
#include <map>

using namespace pagestest;

namespace {

// A J58 meter's registers by name; display values only for the meter type.
class RegisterLink : public CMeterLink
{
public:
    // Installs itself as the current meter link and keeps the one it replaces; the destructor puts
    // that one back. Links that overlap must therefore go in reverse order of creation. Copying is
    // deleted because a copy's destructor would restore the old link a second time.
    RegisterLink() { m_previous = SetMeterLink(this); }
    ~RegisterLink() override { SetMeterLink(m_previous); }
    RegisterLink(const RegisterLink&) = delete;
    RegisterLink& operator=(const RegisterLink&) = delete;

    bool ReadValue(const CString& name, CMeasData& value) override
    {
        value = CMeasData();
        // Every other name fails, with value already reset to an empty CMeasData, so nothing from
        // an earlier call remains in it.
        if (name != L"SpecialType_J58")
            return false;
        value.m_name = name;
        value.m_value = 1.0;
        return true;
    }
    void GetDisplayValuesByProp(std::vector<CMeasData>& values, const CString&) override { values.clear(); }
    bool WriteValue(const CString&, double, double, double) override { return false; }
    bool WriteVariableInt(const CString& name, int32_t value) override
    {
        // The write is logged first and then stored, so a later read returns the new value. A name
        // that had no register gets one here, and HasVariable reports it from then on.
        m_writes.emplace_back(name, value);
        m_registers[name] = value;
        return true;
    }
    int32_t ReadVariableInt(const CString& name) override
    {
        const auto found = m_registers.find(name);
        // An absent register reads as 0, just like one that holds 0; only HasVariable tells them
        // apart.
        return found == m_registers.end() ? 0 : found->second;
    }
    CString ReadVariableText(const CString&) override { return CString(); }
    bool GetVariableWritable(const CString& name, BYTE& writable) override
    {
        // The flag is 1 even for an absent register; there the false result is what counts.
        writable = 1;
        return m_registers.count(name) != 0;
    }
    int GetConnectionInfo() override { return kConnected; }
    void RequestRefresh() override {}
    bool HasVariable(const CString& name) override { return m_registers.count(name) != 0; }
    bool IsIntegerVariable(const CString& name) override { return m_registers.count(name) != 0; }

    std::map<CString, int32_t> m_registers;
    std::vector<std::pair<CString, int32_t>> m_writes;

private:
    CMeterLink* m_previous = nullptr;
};

using J58PageTest = PageFixture<CDlg_J58Outputs, IDD_PAGE_J58_OUTPUTS, 720, 200>;

} // namespace

TEST_F(J58PageTest, ListsBlocksShowsTheSelectedOnesParametersAndDragsTheDiagram)
{
    RegisterLink link;
    // CO2 -> filter -> P regulator -> MaxOf4 -> Out_1, with a comparator and a counter beside them.
    const int32_t algorithms[] = {0x0410, 0x0752, 0x1A21, 0x2002, 0x4A02, 0x3B23, 0x3530};
    // The position in the array becomes the number in the name: the third word, 0x1A21, goes to
    // XAlg_2.
    for (int slot = 0; slot < 7; ++slot) {
        CString name;
        name.Format(L"XAlg_%d", slot);
        link.m_registers[name] = algorithms[slot];
    }
    link.m_registers[L"CountPar_2"] = 0x0003;
    link.m_registers[L"RegPar2_3"] = 0x0004;
    // The registers are filled before this event because the checks below expect the blocks to be
    // decoded once it has been handled.
    Event(CAnyCalib::kEventConnected);
    const J58BlockCtrl& control = GetMeterFunctions().m_J58BlockCtrl;
    ASSERT_EQ(control.GetStatusText(), CString());
    // m_nBlocks counts hidden blocks too, while the tree has a row only for each block that is not
    // hidden.
    ASSERT_EQ(page.m_nBlocks, int(control.m_blocks.size()));
    size_t shown = 0;
    for (const ControlBlock& block : control.m_blocks)
        shown += block.m_hidden ? 0 : 1;
    EXPECT_EQ(page.m_treeBlocks.GetCount(), UINT(shown));
    EXPECT_EQ(page.m_nSel, -1);
    EXPECT_EQ(page.m_treeParams.GetCount(), 0u);
    EXPECT_TRUE(page.m_view.HasPicture()) << TextToAnsi(page.m_view.m_strText);

    // Choosing a block lists its parameters; those that cannot be written are disabled.
    const auto [index, item] = *page.m_mapBlockItems.rbegin();
    // The index is a position in m_blocks, not a row number in the tree; hidden blocks make the
    // two differ.
    page.m_treeBlocks.SelectItem(item);
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(page.m_nSel, index);
    const ControlBlock& block = control.m_blocks[size_t(index)];
    ASSERT_EQ(page.m_treeParams.GetCount(), UINT(block.m_entries.size()));
    HTREEITEM param = page.m_treeParams.GetRootItem();
    // Entries and top-level rows are walked in step. The count asserted above matters here, since
    // with fewer rows than entries param would run out before the loop ends.
    for (const BlockParam& entry : block.m_entries) {
        const CVzTreeCtrl::TREEITEMINFO_t& info = page.m_treeParams.ItemInfoRef(param);
        EXPECT_EQ(info.IsDisabled(), !entry.m_writable);
        EXPECT_EQ(info.m_nEditorKind, entry.m_choice ? int(CVzTreeCtrl::editorDropDownList) : int(CVzTreeCtrl::editorEdit));
        param = page.m_treeParams.GetNextSiblingItem(param);
    }
    ASSERT_TRUE(page.m_view.HasPicture());
    WriteScreenPng(host.m_hWnd, "j58_page.png");

    // An applied in-place edit enables Set and Revert; Revert disables them again.
    page.SendMessage(CVzTreeCtrlRA::kMsgValueEdited, 0, 0);
    EXPECT_TRUE(Enabled(page, IDC_J58_SET) && Enabled(page, IDC_J58_REVERT));
    Click(page, IDC_J58_REVERT);
    EXPECT_FALSE(Enabled(page, IDC_J58_SET) || Enabled(page, IDC_J58_REVERT));

    // Set with the values as shown writes nothing.
    CMessageRecorder messages;
    Click(page, IDC_J58_SET);
    // The link logs each integer write, even one that leaves the value unchanged, so an empty list
    // means that no register was written at all.
    EXPECT_TRUE(link.m_writes.empty());
    EXPECT_TRUE(messages.Texts().empty());

    // A typed text that is no number writes nothing and is reported below the command's failure.
    const auto isNumber = [](const BlockParam& entry) { return entry.m_writable && !entry.m_choice; };
    const auto withNumber =
        std::find_if(page.m_mapBlockItems.begin(), page.m_mapBlockItems.end(), [&](const auto& shown) {
            const std::vector<BlockParam>& entries = control.m_blocks[size_t(shown.first)].m_entries;
            return std::any_of(entries.begin(), entries.end(), isNumber);
        });
    // Without a block that has a writable number, the iterator could not be dereferenced below.
    ASSERT_NE(withNumber, page.m_mapBlockItems.end());
    page.m_treeBlocks.SelectItem(withNumber->second);
    WindowTest::PumpUntilIdle();
    const std::vector<BlockParam>& entries = control.m_blocks[size_t(withNumber->first)].m_entries;
    const auto number = std::find_if(entries.begin(), entries.end(), isNumber);
    param = page.m_treeParams.GetRootItem();
    // One step for each entry before the number: if it is the third entry, two steps lead from the
    // root row to its row.
    for (auto entry = entries.begin(); entry != number; ++entry)
        param = page.m_treeParams.GetNextSiblingItem(param);
    // The text goes straight into the row, past the in-place editor, so Set itself has to find
    // that it is no number.
    page.m_treeParams.ItemInfoRef(param).m_strValue = L"x";
    Click(page, IDC_J58_SET);
    EXPECT_TRUE(link.m_writes.empty());
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{"Command could not be executed.\n\n" + TextToAnsi(number->m_name) +
                                       " needs a number; \"x\" is none."});

    // Dragging moves the picture with the mouse and stops at its edges.
    CButtonImg& view = page.m_view;
    RECT client = {};
    view.GetClientRect(&client);
    // The drag starts at (100, 60) with the picture unscrolled. Moving to (90, 55) scrolls by 100
    // - 90 = 10 and 60 - 55 = 5; moving to (150, 150) would give negative offsets, which are held
    // at 0.
    view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 60));
    view.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(90, 55));
    EXPECT_EQ(view.m_ptScroll, CPoint(10, 5));
    view.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(150, 150));
    EXPECT_EQ(view.m_ptScroll, CPoint(0, 0)) << "never before the top-left corner";
    // The coordinates are negative 16-bit values and must be read as signed; read as unsigned they
    // would be a large move the other way and leave the scroll at 0.
    view.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(-3000, -3000));
    view.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(-3000, -3000));
    view.UpdateWindow();
    WindowTest::PumpUntilIdle();
    // The limit is the picture's size less the view's: a width of 900 in a view of 600 stops at
    // 300, and a picture narrower than the view stays at 0.
    EXPECT_EQ(view.m_ptScroll.x, std::max(0, view.m_image.GetTrimmedWidth() - int(client.right)));
    EXPECT_EQ(view.m_ptScroll.y, std::max(0, view.m_image.GetTrimmedHeight() - int(client.bottom)));
    EXPECT_FALSE(view.m_bDragging);

    // The simplified diagram differs from the full one.
    const int fullWidth = view.m_image.GetTrimmedWidth();
    SetChecked(page, IDC_J58_SIMPLIFY, false);
    Click(page, IDC_J58_SIMPLIFY);
    EXPECT_TRUE(view.HasPicture());
    // Only the widths are compared, so the blocks chosen above must give diagrams of different
    // width. The full width was saved earlier because the view's image is replaced on redrawing.
    EXPECT_NE(view.m_image.GetTrimmedWidth(), fullWidth);
}

TEST_F(J58PageTest, ShowsTheDecodersErrorAndAnEmptyViewWithoutBlocks)
{
    RegisterLink link;
    link.m_registers[L"XAlg_0"] = 0x0410;
    // The first slot holds a word that decodes in the test above; this second one brings the
    // decoder's error.
    link.m_registers[L"XAlg_1"] = 0x8B52;
    Event(CAnyCalib::kEventConnected);
    // Checked on its own, because the comparison below would also hold for two empty texts.
    EXPECT_FALSE(Text(page, IDC_J58_STATUS).empty());
    EXPECT_EQ(Text(page, IDC_J58_STATUS), TextToAnsi(GetMeterFunctions().m_J58BlockCtrl.GetStatusText()));
    EXPECT_FALSE(page.m_view.HasPicture());
    // The error stands in the status field alone; the view does not repeat it.
    EXPECT_TRUE(page.m_view.m_strText.IsEmpty());
}
