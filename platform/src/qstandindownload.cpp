#include "qstandindownload.h"

QStandInDownload::QStandInDownload(QObject* parent) : QDealBase(22, parent) {}
QStandInDownload::~QStandInDownload() = default;
void QStandInDownload::StopAll() {}
bool QStandInDownload::HandleDealData(const QVariant&) { return true; }
