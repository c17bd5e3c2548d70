/*
 * Marks a number cell with the icon of the rectangle part it stands for. The part kind is the
 * cell's only state of its own, carried by Serialize and Assign. GetIcon checks its range and
 * passes it to SharedPartIcon, which keeps the icons for all cells, so callers borrow the pointer
 * and must not delete it.
 */
#include "toolkit/grid/cells/updown/VzGridCellUpDownRectPart.h"

#include "framework/include/AfxArchive.h"
#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"

#include <array>
#include <memory>

IMPLEMENT_SERIAL(CVzGridCellUpDownRectPart, CVzGridCellUpDown, VERSIONABLE_SCHEMA | 1)

namespace {

constexpr int kPartKinds = 4;
constexpr COLORREF kIconKey = RGB(255, 0, 255);

// One icon per part kind for the whole process, made when first asked for.
CVzCmdIcon* SharedPartIcon(int nKind)
{
    static std::array<std::unique_ptr<CVzCmdIcon>, kPartKinds> icons;
    static std::array<bool, kPartKinds> tried = {};
    // The kind must be 1 to 4, which GetIcon makes sure of, as the index is not checked here. Kind
    // 3 gives slot 2 and bitmap 30972.
    const int nSlot = nKind - CVzGridCellUpDownRectPart::kPartLeft;
    if (!tried[nSlot]) {
        // Marked before the attempt, so a bitmap that fails to load is not looked for again and
        // the answer stays null.
        tried[nSlot] = true;
        const UINT nId = CVzGridCellUpDownRectPart::kFirstPartBitmap + UINT(nSlot);
        HINSTANCE hModule = g_ResourceManager->FindResourceHandle(RT_BITMAP, MAKEINTRESOURCE(nId));
        auto hBitmap = hModule ? static_cast<HBITMAP>(::LoadImage(hModule, MAKEINTRESOURCE(nId), IMAGE_BITMAP, 0, 0,
                                                                  LR_CREATEDIBSECTION))
                               : nullptr;
        auto pIcon = std::make_unique<CVzCmdIcon>();
        // Once the icon has accepted the bitmap, the handle is left to it; a refused one is
        // deleted here.
        if (hBitmap && pIcon->AssignFromHBitmap(hBitmap, kIconKey))
            icons[nSlot] = std::move(pIcon);
        else if (hBitmap)
            ::DeleteObject(hBitmap);
    }
    return icons[nSlot].get();
}

} // namespace

CVzGridCellUpDownRectPart::CVzGridCellUpDownRectPart(CVzGridDataProvider* pDataProvider)
    : CVzGridCellUpDown(pDataProvider)
{
    ModifyStyle(kVzCellStyleAlignRight, 0);
    SetIntValue(0);
}

void CVzGridCellUpDownRectPart::Serialize(CArchive& ar)
{
    CVzGridCellUpDown::Serialize(ar);
    // The archive holds one byte while the member is an int, so the value passes through a local
    // that is copied back only on loading.
    BYTE nKind = BYTE(m_nPartKind);
    VzSerializeValue(ar, nKind);
    if (ar.IsLoading())
        m_nPartKind = nKind;
}

void CVzGridCellUpDownRectPart::Assign(const CVzGridCell& other)
{
    CVzGridCellUpDown::Assign(other);
    if (&other == this)
        return;
    const auto* pOther = dynamic_cast<const CVzGridCellUpDownRectPart*>(&other);
    m_nPartKind = pOther ? pOther->m_nPartKind : kPartNone;
}

CVzCmdIcon* CVzGridCellUpDownRectPart::GetIcon() const
{
    if (m_nPartKind < kPartLeft || m_nPartKind > kPartBottom)
        return nullptr;
    return SharedPartIcon(m_nPartKind);
}
