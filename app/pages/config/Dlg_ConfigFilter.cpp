// CDlg_ConfigFilter. Sections: construction, the tree, check logic, OK.
#include "app/pages/config/Dlg_ConfigFilter.h"

#include "meter/ConfigFileModel.h"
#include "app/pages/res/PagesResource.h"
#include "app/shell/SubclassControls.h"

#include "framework/include/AfxWindowsX.h"

#include <algorithm>

namespace {

// Width and height of one image in the tree's bitmap strip, and pure white is the colour that
// becomes transparent.
constexpr int kImageSize = 16;
constexpr COLORREF kImageMask = RGB(255, 255, 255);
// These are positions in the strip, so the order of the images in the bitmap resource must stay as
// the constants have it.
constexpr int kImageConfiguration = 0;
constexpr int kImageValue = 1;
// Block images follow the configuration's and the value's.
constexpr int kFirstBlockImage = 2;

// The pattern needs exactly one %s, which takes the word: "Items to %s" gives "Items to save" for
// an export and "Items to load" for an import.
CString WithMode(const CString& pattern, bool bSave)
{
    CString text;
    text.Format(pattern, bSave ? L"save" : L"load");
    return text;
}

} // namespace

BEGIN_MESSAGE_MAP(CDlg_ConfigFilter, CVzResizableDialog)
    ON_NOTIFY(NM_CLICK, IDC_FILTER_TREE, OnClickTree)
    ON_NOTIFY(TVN_KEYDOWN, IDC_FILTER_TREE, OnKeyDownTree)
    ON_MESSAGE(kMsgCheckChanged, OnCheckChanged)
    ON_MESSAGE(kMsgRemoveStateIcon, OnRemoveStateIcon)
END_MESSAGE_MAP()

// ---- Construction ----

CDlg_ConfigFilter::CDlg_ConfigFilter(ConfigFileModel& model, bool bSave, CWnd* pParent)
    : CVzNCW<CVzResizableDialog>(IDD_CONFIG_FILTER, pParent), m_model(model), m_bSave(bSave)
{
}

void CDlg_ConfigFilter::DoDataExchange(CDataExchange* pDX)
{
    CVzResizableDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FILTER_TREE, m_tree);
}

// ---- The tree ----

BOOL CDlg_ConfigFilter::OnInitDialog()
{
    CVzResizableDialog::OnInitDialog();
    SubclassAllControlsDynamically(m_hWnd);
    SetDlgItemText(IDC_FILTER_LABEL, WithMode(L"&Select items to %s:", m_bSave));
    SetWindowText(WithMode(L"Items to %s", m_bSave));

    // The check boxes' state images are made afresh, as the tree makes them when the style is set.
    m_tree.ModifyStyle(TVS_CHECKBOXES, 0);
    m_tree.ModifyStyle(0, TVS_CHECKBOXES);
    int lastImage = 0;
    // Without the bitmap the tree still works, only without images: lastImage stays 0 and each
    // block's image index is cut to 0.
    if (m_images.Create(IDB_CONFIG_IMAGES, kImageSize, kImageCount, kImageMask)) {
        m_tree.SetImageList(&m_images, TVSIL_NORMAL);
        lastImage = std::max(0, m_images.GetImageCount() - 1);
    }
    m_hRoot = m_tree.InsertItem(L"Configuration", kImageConfiguration, kImageConfiguration);
    if (m_hRoot == nullptr)
        return TRUE;
    m_tree.SetItemData(m_hRoot, 0);
    // State image 0 means no check box. The root only groups the blocks, and its missing state
    // image is also how the key handler tells it apart.
    m_tree.SetItemState(m_hRoot, INDEXTOSTATEIMAGEMASK(0), TVIS_STATEIMAGEMASK);
    m_blockItems.clear();
    for (size_t k = 0; k < m_model.m_blocks.size(); ++k) {
        const ConfigBlock& block = m_model.m_blocks[k];
        // An id beyond the strip shares the last image. With nine images lastImage is 8, so id 3
        // takes image 5, while id 10 would take 12 and gets 8.
        const int image = std::min(block.m_id + kFirstBlockImage, lastImage);
        const HTREEITEM blockItem = m_tree.InsertItem(block.m_name, image, image, m_hRoot);
        if (blockItem == nullptr)
            continue;
        // The item keeps its block's index in the model. A block whose insertion failed is
        // skipped, so a position in m_blockItems need not equal that index, and StoreChecks relies
        // on the item data instead.
        m_tree.SetItemData(blockItem, DWORD_PTR(k));
        m_tree.SetCheck(blockItem, FALSE);
        m_blockItems.push_back(blockItem);
        for (size_t i = 0; i < block.m_values.size(); ++i) {
            const ConfigValue& value = block.m_values[i];
            const HTREEITEM valueItem = m_tree.InsertItem(value.m_name, kImageValue, kImageValue, blockItem);
            if (valueItem == nullptr)
                continue;
            m_tree.SetItemData(valueItem, DWORD_PTR(i));
            m_tree.SetCheck(valueItem, value.m_selected ? TRUE : FALSE);
            // One selected value is enough for the block to open checked; a block with none stays
            // unchecked.
            if (value.m_selected)
                m_tree.SetCheck(blockItem, TRUE);
        }
        m_tree.Expand(blockItem, TVE_EXPAND);
    }
    m_tree.Expand(m_hRoot, TVE_EXPAND);
    return TRUE;
}

// ---- Check logic ----

// The tree changes the check state itself after the click or key; the dialog follows up afterwards.
void CDlg_ConfigFilter::OnClickTree(NMHDR* pNotify, LRESULT* pResult)
{
    *pResult = 0;
    // The notification carries no position, so it is taken from the message being handled. It is
    // in screen coordinates, which can be negative on a monitor left of the primary one, hence the
    // signed extraction.
    const DWORD position = ::GetMessagePos();
    CPoint point(GET_X_LPARAM(position), GET_Y_LPARAM(position));
    m_tree.ScreenToClient(&point);
    UINT flags = 0;
    // Only a hit on the check box itself counts, since a click on the name or image changes no
    // check. The item is posted, not handled here, because GetCheck would still return the state
    // before the click.
    const HTREEITEM item = m_tree.HitTest(point, &flags);
    if (item != nullptr && (flags & TVHT_ONITEMSTATEICON) != 0)
        PostMessage(kMsgCheckChanged, 0, LPARAM(item));
}

void CDlg_ConfigFilter::OnKeyDownTree(NMHDR* pNotify, LRESULT* pResult)
{
    *pResult = 0;
    if (reinterpret_cast<const NMTVKEYDOWN*>(pNotify)->wVKey != VK_SPACE)
        return;
    const HTREEITEM item = m_tree.GetSelectedItem();
    if (item == nullptr)
        return;
    // Checked and unchecked are both nonzero state images, so zero means an item without a check
    // box, the root. Whatever state image the tree gives it on Space is cleared again by the
    // posted message.
    const bool bHasStateIcon = (m_tree.GetItemState(item, TVIS_STATEIMAGEMASK) & TVIS_STATEIMAGEMASK) != 0;
    PostMessage(bHasStateIcon ? kMsgCheckChanged : kMsgRemoveStateIcon, 0, LPARAM(item));
}

// An unchecked block unchecks its values; a checked value checks its block.
LRESULT CDlg_ConfigFilter::OnCheckChanged(WPARAM, LPARAM lParam)
{
    const HTREEITEM item = reinterpret_cast<HTREEITEM>(lParam);
    // The root has no parent, so it ends here just as a null item does. Below it, a parent equal
    // to the root marks a block, and any other parent marks a value.
    const HTREEITEM parent = item != nullptr ? m_tree.GetParentItem(item) : nullptr;
    if (parent == nullptr)
        return 0;
    const bool bChecked = m_tree.GetCheck(item) != FALSE;
    if (parent == m_hRoot) {
        // Checking a block leaves its values as they are: after unchecking and rechecking a block
        // with two checked values, both stay unchecked. SetCheck raises neither of the click and
        // key notifications, so these changes do not come back here.
        if (!bChecked) {
            for (HTREEITEM child = m_tree.GetChildItem(item); child != nullptr; child = m_tree.GetNextSiblingItem(child))
                m_tree.SetCheck(child, FALSE);
        }
    } else if (bChecked) {
        m_tree.SetCheck(parent, TRUE);
    }
    return 0;
}

LRESULT CDlg_ConfigFilter::OnRemoveStateIcon(WPARAM, LPARAM lParam)
{
    const HTREEITEM item = reinterpret_cast<HTREEITEM>(lParam);
    if (item != nullptr)
        m_tree.SetItemState(item, INDEXTOSTATEIMAGEMASK(0), TVIS_STATEIMAGEMASK);
    return 0;
}

// ---- OK ----

void CDlg_ConfigFilter::StoreChecks()
{
    // Only the values' checks are stored; a block's own check serves the display. The item data
    // are indexes into the model, so its blocks and values must keep their order while the dialog
    // is open.
    for (const HTREEITEM blockItem : m_blockItems) {
        const DWORD_PTR k = m_tree.GetItemData(blockItem);
        if (k >= m_model.m_blocks.size())
            continue;
        std::vector<ConfigValue>& values = m_model.m_blocks[k].m_values;
        for (HTREEITEM child = m_tree.GetChildItem(blockItem); child != nullptr; child = m_tree.GetNextSiblingItem(child)) {
            const DWORD_PTR i = m_tree.GetItemData(child);
            if (i < values.size())
                values[i].m_selected = m_tree.GetCheck(child) ? 1 : 0;
        }
    }
}

void CDlg_ConfigFilter::OnOK()
{
    // The checks are read before the base class ends the dialog. No other handler here stores
    // them, so leaving without OK keeps the model's flags.
    StoreChecks();
    CVzResizableDialog::OnOK();
}
