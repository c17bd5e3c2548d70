// CVzGridCellStringMasked: a text cell that carries a masked-input behaviour (mask, character rules,
// prompt and options) which its in-place editor applies while the user types.
#pragma once

#include "toolkit/controls/edits/VzBehaviorMasked.h"
#include "toolkit/grid/cells/text/VzGridCellString.h"

class CVzGridCellStringMasked : public CVzGridCellString, public CVzEditWithBehavior::CBehaviorMasked
{
    DECLARE_SERIAL(CVzGridCellStringMasked)
public:
    // Option bits of the archive form: the behaviour's select-next-group, insert and show-prompts.
    static constexpr DWORD kArchivedSelectNextGroup = 0x1, kArchivedInsert = 0x2, kArchivedShowPrompts = 0x4;

    explicit CVzGridCellStringMasked(CVzGridDataProvider* pDataProvider = nullptr);

    // The text, the options, the prompt, the mask and the rules.
    void Serialize(CArchive& ar) override;
    // The text of any text cell; the mask settings only from another masked cell.
    void Assign(const CVzGridCell& other) override;
    // Any non-empty text; the mask is applied by the editor.
    bool IsTextValid(LPCTSTR pszText) const override { return pszText && *pszText; }
    CVzGridCell* Clone(IMalloc* pMalloc) const override { return stat_CloneAs(*this, pMalloc); }
    // The masked in-place edit, given this cell's mask settings.
    HWND CreateInplaceEdit(const GridCellPlace& place, HWND hWndParent, const CRect& rcEditor,
                           int nPrevColumn, int nPrevRow) override;

    // Copies mask settings in the order that applies the mask last: rules, options, prompt, mask.
    static void stat_CopyMaskSettings(CVzEditWithBehavior::CBehaviorMasked& target,
                                      CVzEditWithBehavior::CBehaviorMasked& source);
};
