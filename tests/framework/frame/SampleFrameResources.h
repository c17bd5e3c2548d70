// Resource ids of the sample frame program.
#pragma once

#define IDR_SAMPLEFRAME 200
#define IDD_PANE_LEFT 201
#define IDD_PANE_TOP 202
#define IDD_PANE_BOTTOM 203

#define ID_SAMPLE_CMD 32101
#define ID_SAMPLE_CHECKED 32102
#define ID_SAMPLE_DISABLED 32103
#define ID_SAMPLE_NOHANDLER 32104

// Status-bar indicators: the meter pane and the pane that holds the meter-status button.
#define ID_INDICATOR_METER 5018
#define ID_INDICATOR_LINK 5019
#define IDC_METER_BUTTON 1143

#define IDC_PANE_LABEL 1001
#define IDC_PANE_EDIT 1002

// The framework's own ids, for the resource compiler (C++ code has them from the framework).
#ifndef AFX_IDS_IDLEMESSAGE
#define AFX_IDS_IDLEMESSAGE 0xE001
#endif
#ifndef ID_APP_EXIT
#define ID_APP_EXIT 0xE141
#endif

// The MDI sample: its frame's menu has a Window menu.
#define IDR_MDIFRAME 210
#define ID_CHILD_CMD 32120
#ifndef ID_WINDOW_CASCADE
#define ID_WINDOW_CASCADE 0xE132
#define ID_WINDOW_TILE_VERT 0xE134
#endif
