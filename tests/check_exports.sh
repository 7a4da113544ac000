#!/usr/bin/env bash
# check_exports.sh LIBRARY: the library's dynamic symbols belong to QExamWindowBase,
# QExamDesktop and KXExam only, and the entry and the meta-object are among them.
set -uo pipefail
lib=$1
all=$(nm -D --defined-only -C "$lib")
symbols=$(awk '{ $1=""; $2=""; sub(/^  /, ""); print }' <<<"$all" | sort -u)
# Strong symbols are what the module defines; weak ones are inline functions of
# other libraries' headers that an unoptimised build emits (still checked below
# against the module's hidden classes).
strong=$(awk '$2 !~ /^[WVvwu]$/ { $1=""; $2=""; sub(/^  /, ""); print }' <<<"$all" | sort -u)
[ -n "$symbols" ] || { echo "no symbols read from $lib"; exit 1; }

allowed='^((non-virtual thunk to |virtual thunk to )?(QExamWindowBase|QExamDesktop|KXExam)::|(vtable|typeinfo|typeinfo name) for (QExamWindowBase|QExamDesktop|KXExam)$|__odr_asan\._ZN(15QExamWindowBase|12QExamDesktop|6KXExam)|_init$|_fini$|_edata$|_end$|__bss_start$)'
stray=$(grep -Ev "$allowed" <<<"$strong")
status=0
if [ -n "$stray" ]; then
    echo "exported beyond the interface:"; echo "$stray"; status=1
fi
hidden=$(grep -E 'QDefaultDesktop|QExamDlg|QCountDown|QSubmitDlg|QUserDlg' <<<"$symbols")
if [ -n "$hidden" ]; then
    echo "classes that must stay hidden are exported:"; echo "$hidden"; status=1
fi
for want in \
    'QExamWindowBase::GetDesktop(QStringList const&, int const&)' \
    'QExamWindowBase::QExamWindowBase()' \
    'QExamWindowBase::QExamWindowBase(QExamWindowBase const&)' \
    'QExamWindowBase::QExamWindowBase(QExamWindowBase&&)' \
    'QExamWindowBase::operator=(QExamWindowBase const&)' \
    'QExamWindowBase::operator=(QExamWindowBase&&)' \
    'QExamWindowBase::AnalyzeParamsEx(QStringList const&)' \
    'vtable for QExamWindowBase' \
    'QExamDesktop::QExamDesktop(QStringList const&, QWidget*)' \
    'QExamDesktop::staticMetaObject' \
    'QExamDesktop::qt_static_metacall(QObject*, QMetaObject::Call, int, void**)' \
    'QExamDesktop::metaObject() const' \
    'QExamDesktop::qt_metacast(char const*)' \
    'QExamDesktop::qt_metacall(QMetaObject::Call, int, void**)' \
    'QExamDesktop::GetSoftIdArray(QString const&)' \
    'QExamDesktop::SNLIsSubmited()' \
    'QExamDesktop::SNLRefreshData(QJsonObject const&)' \
    'QExamDesktop::tr(char const*, char const*, int)' \
    'QExamDesktop::trUtf8(char const*, char const*, int)' \
    'KXExam::KXExam()' \
    'KXExam::operator=(KXExam const&)' \
    'KXExam::operator=(KXExam&&)'; do
    grep -Fxq "$want" <<<"$symbols" || { echo "missing export: $want"; status=1; }
done
[ $status = 0 ] && echo "exports: $(wc -l <<<"$symbols") symbols, all of the interface"
exit $status
