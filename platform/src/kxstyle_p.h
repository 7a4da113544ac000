#pragma once

// The stand-in's own look: dark translucent frames, white Chinese text.

#include <QString>

namespace KXStyle
{

inline QString fontFamily()
{
    return QStringLiteral("微软雅黑");
}

// Frame of the dialogs; the object names are the frame's own children.
inline QString frameSheet(bool bOpaque)
{
    // Rounded corners only where the window around them is see-through.
    return bOpaque ? QStringLiteral("QFrame#kxFrame { background-color: rgb(20, 32, 52);"
                                    " border: 1px solid rgba(255, 255, 255, 48); }")
                   : QStringLiteral("QFrame#kxFrame { background-color: rgba(14, 24, 42, 200);"
                                    " border: 1px solid rgba(255, 255, 255, 48); border-radius: 4px; }");
}

inline QString transparentFrameSheet()
{
    return QStringLiteral("QFrame#kxFrame { background: transparent; border: none; }");
}

inline QString titleSheet()
{
    return QStringLiteral("QWidget#kxTitleBar { background-color: rgba(255, 255, 255, 22);"
                          " border-top-left-radius: 4px; border-top-right-radius: 4px; }"
                          " QLabel#kxTitle { color: white; font-family: \"%1\"; font-size: 14px; }")
        .arg(fontFamily());
}

inline QString videoLightSheet()
{
    return QStringLiteral("QLabel#kxVideoLight { background-color: rgb(64, 220, 120); border-radius: 4px; }");
}

inline QString captionSheet()
{
    return QStringLiteral(
        "QLabel { color: white; font-family: \"%1\"; font-size: 12px; background: transparent; }")
        .arg(fontFamily());
}

inline QString digitSheet()
{
    return QStringLiteral("QLabel { color: white; font-family: \"%1\"; font-size: 28px; font-weight: bold;"
                          " background: transparent; }")
        .arg(fontFamily());
}

} // namespace KXStyle
