// The framework's standard command ids, included where they are used (resource scripts too). So far the
// edit commands and the few file, pane and application ids the application uses.
#pragma once

#ifndef ID_EDIT_CLEAR
#define ID_EDIT_CLEAR 0xE120
#define ID_EDIT_CLEAR_ALL 0xE121
#define ID_EDIT_COPY 0xE122
#define ID_EDIT_CUT 0xE123
#define ID_EDIT_FIND 0xE124
#define ID_EDIT_PASTE 0xE125
#define ID_EDIT_PASTE_LINK 0xE126
#define ID_EDIT_PASTE_SPECIAL 0xE127
#define ID_EDIT_REPEAT 0xE128
#define ID_EDIT_REPLACE 0xE129
#define ID_EDIT_SELECT_ALL 0xE12A
#define ID_EDIT_UNDO 0xE12B
#define ID_EDIT_REDO 0xE12C
#endif

#ifndef ID_FILE_NEW
#define ID_FILE_NEW 0xE100
#endif
#ifndef ID_APP_ABOUT
#define ID_APP_ABOUT 0xE140
#endif
#ifndef ID_APP_EXIT
#define ID_APP_EXIT 0xE141
#endif
#ifndef ID_HELP
#define ID_HELP 0xE146
#endif
#ifndef ID_NEXT_PANE
#define ID_NEXT_PANE 0xE150
#define ID_PREV_PANE 0xE151
#endif

// The print commands and the printing layer's texts (framework/res/FrameworkTexts.rc).
#ifndef ID_FILE_PRINT
#define ID_FILE_PRINT_SETUP 0xE106
#define ID_FILE_PRINT 0xE107
#define ID_FILE_PRINT_DIRECT 0xE108
#define ID_FILE_PRINT_PREVIEW 0xE109
#endif
#ifndef AFX_IDS_PRINTONPORT
#define AFX_IDS_PRINTONPORT 0xF040
#define AFX_IDS_PRINTPAGENUM 0xF043
#define AFX_IDS_PRINTDEFAULTEXT 0xF045
#define AFX_IDS_PRINTFILTER 0xF047
#define AFX_IDS_PRINTTOFILE 0xF049
#define AFX_IDP_FAILED_TO_START_PRINT 0xF106
#endif
// The prompts of the window commands (framework/res/FrameworkTexts.rc): the tips of a maximized MDI
// child's caption buttons.
#ifndef AFX_IDS_SCMINIMIZE
#define AFX_IDS_SCMINIMIZE 0xEF02
#define AFX_IDS_SCMAXIMIZE 0xEF03
#define AFX_IDS_SCCLOSE 0xEF06
#define AFX_IDS_SCRESTORE 0xEF12
#endif
// The help engine could not be started (CWinApp::WinHelp; the same string table).
#ifndef AFX_IDP_FAILED_TO_LAUNCH_HELP
#define AFX_IDP_FAILED_TO_LAUNCH_HELP 0xF107
#endif
#ifndef AFX_ID_PREVIEW_CLOSE
#define AFX_ID_PREVIEW_CLOSE 0xE300
#define AFX_ID_PREVIEW_NEXT 0xE302
#define AFX_ID_PREVIEW_PREV 0xE303
#define AFX_ID_PREVIEW_PRINT 0xE304
#define AFX_ID_PREVIEW_ZOOMIN 0xE305
#define AFX_ID_PREVIEW_ZOOMOUT 0xE306
#endif
