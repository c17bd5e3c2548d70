// Resource and command ids of the application: the resource script, the frame and its commands share
// them. Ids the framework already names (ID_APP_EXIT, ID_HELP, ID_APP_ABOUT) come from it.
#pragma once

#include "framework/include/afxres.h"

// Frame resources: menu, icon, title string, standard edit keys and the hidden toolbar.
#define IDR_MAINFRAME 130
#define IDR_APP_ACCELERATORS 3053

// Bitmaps.
#define IDB_SPLASH 150
#define IDB_ABOUT 153
#define IDB_CAPTION_LOGO 3046

// Status icons of the link-state button.
#define IDI_LINK_DISCONNECTED 3037
#define IDI_LINK_COM_ERROR 3038
#define IDI_LINK_CONNECTING 3039
#define IDI_LINK_OK 3040
#define IDI_LINK_BUSY 3047

// Dialog templates.
#define IDD_GRAPH 504
#define IDD_METER_INFO 505
#define IDD_CONNECT_CONFIG 3035
#define IDD_CONNECT_SPEC 3047

// Controls of the connection dialogs.
#define IDC_INTERFACE_TREE 5210
#define IDC_RADIO_CABLE 5144
#define IDC_RADIO_COM_PORT 5145
#define IDC_COMBO_PORT 5146
#define IDC_COMBO_BAUD 5148
#define IDC_COMBO_PARITY 5149
#define IDC_CHECK_ALLOW_SPECIAL 5221
#define IDC_CHECK_OWN_PERIOD 5264
#define IDC_EDIT_OWN_PERIOD 5265
#define IDC_RADIO_ANY_ADDRESS 5148
#define IDC_RADIO_SPECIFIED_ADDRESS 5149
#define IDC_RADIO_SCAN_ALL 5150
#define IDC_RADIO_SCAN_FROM 5151
#define IDC_EDIT_SPECIFIED_ADDRESS 5152
#define IDC_EDIT_SCAN_FROM 5153

// Controls of the graph and meter-information templates.
#define IDC_GRAPH_SURFACE 1004
#define IDC_METER_INFO_GRID 701
// The graph's zoom cursor.
#define IDC_GRAPH_ZOOM_CURSOR 3048

// Status bar: the error pane, the link-state pane and its button.
#define ID_PANE_ERROR 5018
#define ID_PANE_LINK_STATE 5019
#define ID_STATUS_BUTTON 1143

// Commands of menu 130, the accelerators and the status-bar button.
#define ID_EXPORT_CONFIG 4030
#define ID_IMPORT_CONFIG 4031
#define ID_CONNECT_ANY 40004
#define ID_SPECIAL_CONNECT 4009
#define ID_DISCONNECT 40005
#define ID_CONNECTION_SETTINGS 4008
#define ID_NON_STANDARD_REQUESTS 4043
#define ID_CHECK_FOR_UPDATES 4010
#define ID_TOGGLE_CONNECTION 4040
#define ID_PAGE_ABC 4034
#define ID_PAGE_CO2 4035
#define ID_PAGE_FRAC 4036
#define ID_FOCUS_METER_INFO 4039
#define ID_PAGE_TEMP 4041
#define ID_PAGE_OUTPUTS 4042
#define ID_GRAPH_ALL_DATA 4045
#define ID_GRAPH_LAST_HOUR 4046
#define ID_GRAPH_LAST_MINUTE 4047
#define ID_CLOSE_FRAME 4048
#define ID_PAGE_LOGGER 4049
#define ID_PAGE_MISC 4050

// The value graph's mode icons: user zoom, last hour, last minute.
#define IDB_GRAPH_MODE_ZOOM 3050
#define IDB_GRAPH_MODE_HOUR 3051
#define IDB_GRAPH_MODE_MINUTE 3052
