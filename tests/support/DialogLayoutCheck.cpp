/*
 * Loads a dialog resource into a byte buffer, patches its point size and style there, and creates
 * the dialog from that buffer inside a temporary popup. Each direct child is then measured in the
 * dialog's client coordinates against the dialog's edges, the children after it and, for statics
 * and buttons, its own text. Findings collect as strings, so one run reports them all; a missing
 * template or a failed creation ends the check early with a single message.
 */
#include "tests/support/DialogLayoutCheck.h"

#include "tests/support/PngWriter.h"
#include "tests/support/WindowTestHarness.h"

#include <cstring>

namespace WindowTest {
namespace {

// A copy of a dialog template with its font's point size changed.
std::vector<BYTE> TemplateWithPointSize(UINT nId, WORD nPointSize)
{
    HRSRC hResource = ::FindResource(AfxGetResourceHandle(), MAKEINTRESOURCE(nId), RT_DIALOG);
    if (!hResource)
        return {};
    const auto* pBytes = static_cast<const BYTE*>(::LockResource(::LoadResource(AfxGetResourceHandle(), hResource)));
    // Copied because resource memory is not to be written to.
    std::vector<BYTE> bytes(pBytes, pBytes + ::SizeofResource(AfxGetResourceHandle(), hResource));
    // DLGTEMPLATEEX: 26 bytes of header, then menu, class and title, then the point size.
    size_t nAt = 26;
    for (int nString = 0; nString < 3; ++nString) {
        WORD w = 0;
        memcpy(&w, &bytes[nAt], 2);
        // 0xFFFF marks an ordinal, two words in all; otherwise a zero-terminated string follows, a
        // lone zero when absent. With no menu, the default class and the title "Hi", nAt goes 26,
        // 28, 30, 36.
        if (w == 0xFFFF) {
            nAt += 4;
            continue;
        }
        do {
            memcpy(&w, &bytes[nAt], 2);
            nAt += 2;
        } while (w);
    }
    memcpy(&bytes[nAt], &nPointSize, 2);
    return bytes;
}

// FALSE for each message leaves the dialog manager's default handling in place.
INT_PTR CALLBACK PlainDialogProc(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}

// Screen coordinates mapped to the parent's client area, the same space as rcDialog.
CRect RectInParent(HWND hWnd)
{
    CRect rect;
    ::GetWindowRect(hWnd, rect);
    ::MapWindowPoints(nullptr, ::GetParent(hWnd), reinterpret_cast<LPPOINT>(&rect), 2);
    return rect;
}

std::string Id(HWND hWnd)
{
    return std::to_string(::GetDlgCtrlID(hWnd));
}

} // namespace

std::vector<std::string> CheckTemplateLayout(UINT nId, WORD nPointSize, const std::filesystem::path& picture)
{
    std::vector<BYTE> bytes = TemplateWithPointSize(nId, nPointSize);
    if (bytes.empty())
        return {"template " + std::to_string(nId) + " is missing"};
    std::vector<std::string> problems;
    HWND hPopup = ::CreateWindowEx(0, _T("STATIC"), _T(""), WS_POPUP | WS_VISIBLE, 0, 0, 900, 500, nullptr, nullptr,
                                   nullptr, nullptr);
    // Child pages and popup dialogs alike become plain children of a popup here.
    DWORD dwStyle = 0;
    // The style sits at byte 12 of DLGTEMPLATEEX, after version, signature, help id and extended
    // style.
    memcpy(&dwStyle, bytes.data() + 12, 4);
    dwStyle = (dwStyle & ~(WS_POPUP | WS_DISABLED | WS_CAPTION | DS_MODALFRAME | WS_THICKFRAME)) | WS_CHILD | WS_VISIBLE;
    memcpy(bytes.data() + 12, &dwStyle, 4);
    HWND hDialog =
        ::CreateDialogIndirect(nullptr, reinterpret_cast<DLGTEMPLATE*>(bytes.data()), hPopup, PlainDialogProc);
    if (!hDialog) {
        ::DestroyWindow(hPopup);
        return {"template " + std::to_string(nId) + " cannot be made"};
    }
    CRect rcDialog;
    ::GetClientRect(hDialog, rcDialog);
    ::SetWindowPos(hPopup, nullptr, 0, 0, rcDialog.Width(), rcDialog.Height(), SWP_NOMOVE | SWP_NOZORDER);
    std::vector<HWND> children;
    // Direct children only; windows nested inside a control are not visited.
    for (HWND hChild = ::GetWindow(hDialog, GW_CHILD); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
        children.push_back(hChild);
    for (size_t i = 0; i < children.size(); ++i) {
        const CRect rc = RectInParent(children[i]);
        // PtInRect excludes the right and bottom edges, so those are compared with <=: in a dialog
        // 200 wide, a child whose right is 200 still fits.
        if (!(rcDialog.PtInRect(rc.TopLeft()) && rc.right <= rcDialog.right && rc.bottom <= rcDialog.bottom))
            problems.push_back(Id(children[i]) + " leaves the dialog");
        // Starting at i + 1 reports each pair once.
        for (size_t j = i + 1; j < children.size(); ++j) {
            // A drop-down list's window is its edit part only.
            CRect rcCommon;
            if (rcCommon.IntersectRect(rc, RectInParent(children[j])))
                problems.push_back(Id(children[i]) + " overlaps " + Id(children[j]));
        }
        // Texts fit their controls: labels within their lines, buttons and boxes on one line.
        TCHAR szClass[32] = {};
        ::GetClassName(children[i], szClass, 32);
        CString strText;
        CWnd::FromHandle(children[i])->GetWindowText(strText);
        const bool bStatic = CString(szClass).CompareNoCase(_T("Static")) == 0;
        const bool bButton = CString(szClass).CompareNoCase(_T("Button")) == 0;
        if (strText.IsEmpty() || !(bStatic || bButton))
            continue;
        const bool bCheckBox = bButton && (::GetWindowLong(children[i], GWL_STYLE) & BS_TYPEMASK) == BS_AUTOCHECKBOX;
        // A check box 100 wide with a 15-pixel check mark leaves 81 for its text, another button
        // 96, a static all 100.
        CRect rcRoom(0, 0, rc.Width() - (bCheckBox ? ::GetSystemMetrics(SM_CXMENUCHECK) + 4 : bButton ? 4 : 0),
                     rc.Height());
        // Word wrapping needs the available width on input; DT_CALCRECT then replaces the
        // rectangle with the size needed.
        CRect rcText = rcRoom;
        HDC hDC = ::GetDC(children[i]);
        HGDIOBJ hOld = ::SelectObject(hDC, HGDIOBJ(::SendMessage(children[i], WM_GETFONT, 0, 0)));
        ::DrawText(hDC, strText, -1, rcText, DT_CALCRECT | (bStatic ? DT_WORDBREAK : DT_SINGLELINE));
        ::SelectObject(hDC, hOld);
        ::ReleaseDC(children[i], hDC);
        // Dropped after measuring, since DrawText itself takes & as a mnemonic prefix; this
        // affects just the message.
        strText.Remove(_T('&'));
        if (rcText.Width() > rcRoom.Width() || rcText.Height() > rcRoom.Height())
            problems.push_back("\"" + std::string(CStringA(strText).GetString()) + "\" is clipped: " +
                               std::to_string(rcText.Width()) + " x " + std::to_string(rcText.Height()) + " in " +
                               std::to_string(rcRoom.Width()) + " x " + std::to_string(rcRoom.Height()));
    }
    if (!picture.empty()) {
        ::UpdateWindow(hPopup);
        ::RedrawWindow(hPopup, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE);
        CCapture capture;
        std::filesystem::create_directories(picture.parent_path());
        if (!CaptureScreen(hPopup, capture) || !WritePng(capture, picture.wstring()))
            problems.push_back("no picture of template " + std::to_string(nId));
    }
    ::DestroyWindow(hPopup);
    return problems;
}

} // namespace WindowTest
