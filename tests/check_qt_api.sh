#!/usr/bin/env bash
# check_qt_api.sh SOURCE_DIR: the sources use no Qt API newer than 5.12, the
# oldest Qt the module supports. Qt has no switch that hides additions, so this
# looks for the ones that are easy to reach for by habit on a newer Qt.
set -uo pipefail
cd "$1" && [ -d examwindow ] || { echo "not the source tree: $1"; exit 1; }

# pattern<TAB>what it is and the Qt version that added it
newer=$(cat <<'EOF'
\bQt::(SkipEmptyParts|KeepEmptyParts|SplitBehavior)\b	Qt::SplitBehavior, 5.14 (QString::split keeps empty parts by default)
\bQt::(endl|flush)\b	Qt::endl / Qt::flush, 5.14
\bQt::ReturnByValue\b	QLabel::pixmap(Qt::ReturnByValue), 5.15 (read the "pixmap" property)
\bQ(Set|List|Vector|StringList|Hash|Map)\b[^;]*\(\s*[A-Za-z_][A-Za-z0-9_.>-]*\.c?begin\(\)\s*,	container range constructor, 5.14
\bswapItemsAt\b	QList::swapItemsAt, 5.13
\bQNetworkReply::errorOccurred\b	QNetworkReply::errorOccurred, 5.15
\bsetTransferTimeout\b	QNetworkRequest/QNetworkAccessManager::setTransferTimeout, 5.15
\bsetAutoDeleteReplies\b	QNetworkAccessManager::setAutoDeleteReplies, 5.14
\bmoveToTrash\b	QFile::moveToTrash, 5.15
\bvirtualSiblingAt\b	QScreen::virtualSiblingAt, 5.15
\bQWidget::screen\b	QWidget::screen, 5.14
\bsetHighDpiScaleFactorRoundingPolicy\b	QGuiApplication::setHighDpiScaleFactorRoundingPolicy, 5.14
\b(setDownloadDirectory|setDownloadFileName|suggestedFileName)\b	QWebEngineDownloadItem file naming, 5.14
\bsplitCommand\b	QProcess::splitCommand, 5.15
\bQRecursiveMutex\b	QRecursiveMutex, 5.14
\bQ_DISABLE_COPY_MOVE\b	Q_DISABLE_COPY_MOVE, 5.13
\bQMetaType::fromType\b|\.typeId\(\)	QMetaType::fromType / QVariant::typeId, 6.0
\bQTest::failOnWarning\b|\bQCOMPARE_(EQ|NE|LT|LE|GT|GE)\b|\bQVERIFY_THROWS_	Qt Test additions of Qt 6
EOF
)

status=0
while IFS=$'\t' read -r pattern what; do
    hits=$(grep -rnE --include='*.cpp' --include='*.h' "$pattern" \
               examwindow panels constants platform host tests bench fuzz |
           grep -vE '^[^:]+:[0-9]+:[[:space:]]*//')
    if [ -n "$hits" ]; then
        echo "newer than Qt 5.12: $what"
        echo "$hits"
        status=1
    fi
done <<<"$newer"

# Version-less CMake targets and commands came with Qt 5.15.
hits=$(grep -rnE --include='CMakeLists.txt' --include='*.cmake' --include='*.cmake.in' \
           '\bQt::(Core|Gui|Widgets|Network|Test|WebEngineWidgets|WebChannel)\b|\bqt_(add|wrap|create|generate)_' \
           CMakeLists.txt cmake examwindow panels constants platform host tests bench fuzz)
if [ -n "$hits" ]; then
    echo "newer than Qt 5.12: version-less Qt CMake targets or commands, 5.15"
    echo "$hits"
    status=1
fi

[ $status = 0 ] && echo "Qt API: nothing newer than 5.12 found"
exit $status
