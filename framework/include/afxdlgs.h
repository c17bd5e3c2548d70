// Dialog classes beyond CDialog: property pages and sheets, and the system's common dialogs (file,
// colour, font, print).
#pragma once

#include "afxwin.h"

#include <commdlg.h>
#include <prsht.h>

#include "AfxPropertyPage.h"
#include "AfxPropertySheet.h"
#include "AfxCommonDialog.h"
#include "AfxFileDialog.h"
#include "AfxColorDialog.h"
#include "AfxFontDialog.h"
#include "AfxPrintDialog.h"
