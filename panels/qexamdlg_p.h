#pragma once

// Internals of QExamDlg that its tests reach.

#include <QByteArray>
#include <QString>

namespace QExamDlgPrivate
{

// The page data: the paper's JSON object, its "data" object (an empty one
// when it has none) with "exam" set to strInfo, in Qt's compact form. Large
// papers are written piece by piece, so that Qt never holds the whole tree;
// the text is Qt's own in every piece. pPiecewise tells whether it was.
QByteArray PageData(QByteArray baPaper, const QString& strInfo, bool* pPiecewise = nullptr);

// The same through the whole document at once; what PageData falls back to.
QByteArray WholePageData(const QByteArray& baPaper, const QString& strInfo);

} // namespace QExamDlgPrivate
