// Answers the message boxes the calling thread shows while the closer lives, recording their texts:
// a thread CBT hook posts the answer to each system message box as it is activated, so the box's own
// modal loop ends it. Framework dialogs are left alone.
#pragma once

#include "framework/include/afxwin.h"

#include <vector>

namespace WindowTest {

class CMessageBoxCloser
{
public:
    explicit CMessageBoxCloser(UINT nAnswer = IDOK);
    CMessageBoxCloser(const CMessageBoxCloser&) = delete;
    CMessageBoxCloser& operator=(const CMessageBoxCloser&) = delete;
    ~CMessageBoxCloser();

    BOOL IsHooked() const { return m_hHook != NULL; }
    // The text of each box, in order.
    const std::vector<CString>& Texts() const { return m_texts; }

private:
    static LRESULT CALLBACK CbtProc(int nCode, WPARAM wParam, LPARAM lParam);
    void OnActivate(HWND hWnd);

    UINT m_nAnswer;
    HHOOK m_hHook;
    std::vector<HWND> m_answered;
    std::vector<CString> m_texts;
    CMessageBoxCloser* m_pPrevious;
};

} // namespace WindowTest
