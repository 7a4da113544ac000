#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

struct PaperRow
{
    QString strName;
    QByteArray baPaper;
    // Whether the text is sound enough to be written piece by piece.
    bool bPiecewise;
};

// Papers with containers large enough to be written piece by piece: the usual
// shape, duplicates and escaped keys, malformed text, deep nesting, and
// generated ones.
QList<PaperRow> largePaperRows();
