#include "app/shell/SubclassControls.h"

#include "toolkit/controls/dialogs/VzDynamicControls.h"

#include <iterator>
#include <memory>
#include <vector>

namespace {

constexpr int kClassNameChars = 512;

// The self-deleting toolkit control for a plain child, or none for a child that stays as it is.
std::unique_ptr<CWnd> NewControlFor(HWND hChild)
{
    wchar_t szClass[kClassNameChars + 1] = {};
    ::GetClassNameW(hChild, szClass, int(std::size(szClass)));
    if (::lstrcmpiW(szClass, L"STATIC") == 0)
        return std::make_unique<CVzLabelDynamic>();
    if (::lstrcmpiW(szClass, L"EDIT") == 0)
        return std::make_unique<CVzEditDynamic>();
    if (::lstrcmpiW(szClass, L"COMBOBOX") == 0)
        return std::make_unique<CVzComboBoxDynamic>();
    if (::lstrcmpiW(szClass, L"BUTTON") != 0)
        return nullptr;
    switch (::GetWindowLongPtrW(hChild, GWL_STYLE) & BS_TYPEMASK) {
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON:
        return std::make_unique<CVzButtonDynamic>();
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
        return std::make_unique<CVzCheckBoxDynamic>();
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return std::make_unique<CVzRadioButtonDynamic>();
    case BS_GROUPBOX:
        return std::make_unique<CVzGroupBoxDynamic>();
    default:
        // User, owner-draw and the other button types keep their own painting.
        return nullptr;
    }
}

} // namespace

void SubclassAllControlsDynamically(HWND hDialog)
{
    if (hDialog == nullptr || !::IsWindow(hDialog))
        return;
    std::vector<HWND> groupBoxes;
    HWND hLast = nullptr;
    for (HWND hChild = ::GetWindow(hDialog, GW_CHILD); hChild != nullptr;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        hLast = hChild;
        if (CWnd::FromHandlePermanent(hChild) != nullptr)
            continue;
        std::unique_ptr<CWnd> pControl = NewControlFor(hChild);
        // The window owns a wrapper it took: it deletes itself after WM_NCDESTROY.
        if (pControl == nullptr || !pControl->SubclassWindow(hChild))
            continue;
        if (dynamic_cast<CVzGroupBoxDynamic*>(pControl.get()) != nullptr)
            groupBoxes.push_back(hChild);
        pControl.release();
    }
    // The themed group box fills its background and leaves out only the siblings above it: above the
    // controls it frames it would hide them. So the boxes go beneath every other child, in their order.
    HWND hAfter = hLast;
    for (HWND hBox : groupBoxes) {
        if (hBox != hAfter)
            ::SetWindowPos(hBox, hAfter, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
        hAfter = hBox;
    }
}
