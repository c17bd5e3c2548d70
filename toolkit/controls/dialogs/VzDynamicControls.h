// The self-deleting toolkit controls that SubclassChildControls puts on a window's plain children.
// Nothing else owns them: each deletes itself after its window's last message, so the window's
// lifetime is the object's.
#pragma once

#include "toolkit/controls/buttons/VzButton.h"
#include "toolkit/controls/buttons/VzCheckBox.h"
#include "toolkit/controls/combo/VzComboBox.h"
#include "toolkit/controls/edits/VzEdit.h"
#include "toolkit/controls/statics/VzGroupBox.h"
#include "toolkit/controls/statics/VzLabel.h"
#include "toolkit/controls/ranges/VzProgressWnd.h"
#include "toolkit/controls/buttons/VzRadioButton.h"
#include "toolkit/grid/scroll/VzScrollBar.h"
#include "toolkit/controls/ranges/VzSpinWnd.h"

// Counts the self-deleting controls alive in the process, so that a leak shows.
class CVzDynamicControl
{
public:
    static int stat_GetLiveCount() { return s_nLive; }

protected:
    CVzDynamicControl() { ++s_nLive; }
    ~CVzDynamicControl() { --s_nLive; }
    CVzDynamicControl(const CVzDynamicControl&) = delete;
    CVzDynamicControl& operator=(const CVzDynamicControl&) = delete;

private:
    static inline int s_nLive = 0;
};

// Each override replaces the base's PostNcDestroy, also where the base has one; the base's clean-up
// is left to its destructor.
class CVzLabelDynamic : public CVzLabel, public CVzDynamicControl
{
    DECLARE_DYNAMIC(CVzLabelDynamic)
protected:
    void PostNcDestroy() override;
};

class CVzEditDynamic : public CVzEdit, public CVzDynamicControl
{
    DECLARE_DYNAMIC(CVzEditDynamic)
protected:
    void PostNcDestroy() override;
};

class CVzComboBoxDynamic : public CVzComboBox, public CVzDynamicControl
{
    DECLARE_DYNAMIC(CVzComboBoxDynamic)
protected:
    void PostNcDestroy() override;
};

class CVzButtonDynamic : public CVzButton, public CVzDynamicControl
{
    DECLARE_DYNAMIC(CVzButtonDynamic)
protected:
    void PostNcDestroy() override;
};

class CVzCheckBoxDynamic : public CVzCheckBox, public CVzDynamicControl
{
    DECLARE_DYNAMIC(CVzCheckBoxDynamic)
protected:
    void PostNcDestroy() override;
};

class CVzRadioButtonDynamic : public CVzRadioButton, public CVzDynamicControl
{
    DECLARE_DYNAMIC(CVzRadioButtonDynamic)
protected:
    void PostNcDestroy() override;
};

class CVzGroupBoxDynamic : public CVzGroupBox, public CVzDynamicControl
{
    DECLARE_DYNAMIC(CVzGroupBoxDynamic)
protected:
    void PostNcDestroy() override;
};

class CVzProgressWndDynamic : public CVzProgressWnd, public CVzDynamicControl
{
    DECLARE_DYNAMIC(CVzProgressWndDynamic)
protected:
    void PostNcDestroy() override;
};

class CVzScrollBarDynamic : public CVzScrollBar, public CVzDynamicControl
{
    DECLARE_DYNAMIC(CVzScrollBarDynamic)
protected:
    void PostNcDestroy() override;
};

class CVzSpinWndDynamic : public CVzSpinWnd, public CVzDynamicControl
{
    DECLARE_DYNAMIC(CVzSpinWndDynamic)
protected:
    void PostNcDestroy() override;
};
