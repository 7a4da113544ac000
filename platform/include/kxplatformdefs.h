#pragma once

// Numbers shared by the platform's components and their callers.

enum enDealType
{
    DEAL_TYPE_EXAM_END = 7,
    DEAL_TYPE_WINDOW_REQUEST = 10,
    DEAL_TYPE_LINK_QUERY = 15,
    DEAL_TYPE_LINK = 16,
    DEAL_TYPE_DESKTOP_SWITCH = 19,
    DEAL_TYPE_VIDEO_LIST = 21,
    DEAL_TYPE_DOWNLOAD = 22,
    DEAL_TYPE_EXAM_OPRT = 23,
    DEAL_TYPE_SERVER_TIME = 24,
};

enum enDealCmd
{
    DEAL_CMD_ACTIVE_EXIT = 6,
    DEAL_CMD_BACK_DESKTOP = 21,
    DEAL_CMD_WINDOW_SHOWN = 23,
    DEAL_CMD_WINDOW_MINIMIZED = 24,
    DEAL_CMD_DOWNLOAD_FILE = 27,
    DEAL_CMD_INIT_SERVER_TIME = 28,
    DEAL_CMD_LOGIN_CLOUD = 31,
    DEAL_CMD_CHECK_SOFT = 32,
};

enum enDLGTYPE
{
    DLG_TYPE_VIDEO = 1,
    DLG_TYPE_EXAM_PAPER = 2,
    DLG_TYPE_LINK = 4,
    DLG_TYPE_SIDE_FRAME = 5,
    DLG_TYPE_SERVER_COUNTDOWN = 6,
    DLG_TYPE_COUNTDOWN = 7,
    DLG_TYPE_DIR_LINK = 8,
};

enum enPageType
{
    PAGE_TYPE_EXAM_PAPER = 3,
};

enum enPageMsg
{
    PAGE_MSG_DOWNLOAD_INFO = 302,
};

enum enGlobalPtrType
{
    GLOBAL_PTR_DESKTOP = 8,
};

enum enNRVMessage
{
    MSG_CONFIRM = 1,
};

enum enMsgBtnType
{
    MSG_BTN_NONE = 0,
    MSG_BTN_YES_NO = 1,
    MSG_BTN_OK = 2,
};
