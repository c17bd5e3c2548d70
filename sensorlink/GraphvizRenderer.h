// Renders Graphviz diagram text into a GIF image for the J58 block diagram. It prefers "dot.exe"
// on the Windows program path, run with pipes. Under Wine a host program cannot receive Win32 pipe
// handles, so there the host's "dot" runs through /bin/sh with files in a private temporary folder.
#pragma once

#include "framework/include/afx.h"

#include <vector>

class CGraphvizRenderer
{
public:
    // The program names looked for: on the Windows path, and on the host when running under Wine.
    explicit CGraphvizRenderer(const CString& windowsProgram = CString(L"dot.exe"),
                               const CString& hostProgram = CString(L"dot"));

    // Renders the diagram text; returns an empty text and the GIF bytes on success, otherwise an
    // error text and no bytes.
    CString RenderGif(const CString& diagramText, std::vector<BYTE>& gif) const;

private:
    CString RenderWithHostProgram(const CString& diagramText, std::vector<BYTE>& gif) const;

    CString m_windowsProgram;
    CString m_hostProgram;
};
