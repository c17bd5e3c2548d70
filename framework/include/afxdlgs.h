// Dialog classes beyond CDialog: property pages and sheets, and the system's common dialogs (file,
// colour, font, print).
#pragma once

#include "framework/include/afxwin.h"

#include <commdlg.h>
#include <prsht.h>

#include "framework/include/AfxPropertyPage.h"
#include "framework/include/AfxPropertySheet.h"
#include "framework/include/AfxCommonDialog.h"
#include "framework/include/AfxFileDialog.h"
#include "framework/include/AfxColorDialog.h"
#include "framework/include/AfxFontDialog.h"
#include "framework/include/AfxPrintDialog.h"
