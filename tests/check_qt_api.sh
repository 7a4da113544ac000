#!/usr/bin/env bash
# check_qt_api.sh SOURCE_DIR: the sources use no Qt API newer than 5.12, the
# oldest Qt the module supports. Qt has no switch that hides additions, so this
# looks for the ones that are easy to reach for by habit on a newer Qt.
#
# Comments and the text inside string literals are blanked first (line breaks
# kept), so a form that is only named there does not count, and a call may
# spread over several lines. Names that older classes share (screen(),
# convertTo(), insert(), arg()) are told apart by the type a receiver is
# declared with in the same file or in any header of the tree.
set -uo pipefail
cd "$1" && [ -d examwindow ] || { echo "not the source tree: $1"; exit 1; }
exec python3 - <<'EOF'
import os
import re
import sys

SOURCE_DIRS = ["examwindow", "panels", "constants", "platform", "host", "tests", "bench", "fuzz"]

# Template arguments, nested or not, up to the bracket that follows them.
TEMPLATE = r"<[^;{}()]*>"

SCREEN = "QWidget::screen, 5.14 (windowHandle()->screen() is older)"

# pattern, what it is and the Qt version that added it
FORMS = [
    (r"\bQt::(SkipEmptyParts|KeepEmptyParts|SplitBehavior)\b",
     "Qt::SplitBehavior, 5.14 (QString::split keeps empty parts by default)"),
    (r"\bQt::(endl|flush)\b", "Qt::endl / Qt::flush, 5.14"),
    (r"\bQt::ReturnByValue\b", 'QLabel::pixmap(Qt::ReturnByValue), 5.15 (read the "pixmap" property)'),
    # Q...<T>(first, last), Q...<T>{first, last}, Q...<T> name(first, last), on any number of lines
    (r"\bQ(Set|List|Vector|StringList|Hash|Map)\b\s*(?:" + TEMPLATE + r")?\s*(?:\w+\s*)?[({]\s*"
     r"(?:[^,;(){}]|\([^()]*\))*?\bc?begin\s*\([^()]*\)\s*,",
     "container range constructor, 5.14"),
    (r"\bQWidget::screen\b", SCREEN),
    (r"\bswapItemsAt\b", "QList::swapItemsAt, 5.13"),
    (r"&\s*Q(NetworkReply|AbstractSocket|TcpSocket|UdpSocket|SslSocket)::errorOccurred\b"
     r"|\bSIGNAL\s*\(\s*errorOccurred\s*\(\s*(?:Q\w+::)?(NetworkError|SocketError)\b",
     "QNetworkReply / QAbstractSocket::errorOccurred, 5.15 (QProcess's is older)"),
    (r"\bsetTransferTimeout\b", "QNetworkRequest/QNetworkAccessManager::setTransferTimeout, 5.15"),
    (r"\bsetAutoDeleteReplies\b", "QNetworkAccessManager::setAutoDeleteReplies, 5.14"),
    (r"\bmoveToTrash\b", "QFile::moveToTrash, 5.15"),
    (r"\bvirtualSiblingAt\b", "QScreen::virtualSiblingAt, 5.15"),
    (r"\bsetHighDpiScaleFactorRoundingPolicy\b", "QGuiApplication::setHighDpiScaleFactorRoundingPolicy, 5.14"),
    (r"\b(setDownloadDirectory|setDownloadFileName|suggestedFileName)\b",
     "QWebEngineDownloadItem file naming, 5.14"),
    (r"\bsplitCommand\b", "QProcess::splitCommand, 5.15"),
    (r"\bQRecursiveMutex\b", "QRecursiveMutex, 5.14"),
    (r"\bQ_DISABLE_COPY_MOVE\b", "Q_DISABLE_COPY_MOVE, 5.13"),
    (r"\b(startOfDay|endOfDay)\b", "QDate::startOfDay / endOfDay, 5.14"),
    (r"\b(isSymbolicLink|isShortcut)\b", "QFileInfo::isSymbolicLink / isShortcut, 5.14 (isSymLink is older)"),
    (r"\bisJunction\b", "QFileInfo::isJunction, 5.15"),
    (r"\bisValidUtf16\b", "QString / QStringView::isValidUtf16, 5.15"),
    (r"\bQt::MatchRegularExpression\b", "Qt::MatchRegularExpression, 5.15"),
    (r"\bQMetaType::fromType\b|\.typeId\(\)", "QMetaType::fromType / QVariant::typeId, 6.0"),
    (r"\bQTest::failOnWarning\b|\bQCOMPARE_(EQ|NE|LT|LE|GT|GE)\b|\bQVERIFY_THROWS_", "Qt Test additions of Qt 6"),
]

# Member functions whose name older classes share: the receiver types that make
# a call new or old; a receiver of neither kind counts as new when the rule says
# so (unknown="new") or the arguments name the new class (new_args).
MEMBER_FORMS = [
    dict(name="screen", args="none", new=set(), old={"QWindow", "QOffscreenSurface", "QDesktopWidget"},
         old_calls={"windowHandle", "desktop"}, unknown="new", bare=True,
         what=SCREEN),
    dict(name="convertTo", args="any", new={"QImage"}, old={"QColor"}, new_args=r"\bQImage::|\bFormat_\w",
         unknown="old", what="QImage::convertTo, 5.13 (QColor::convertTo is older)"),
    dict(name="insert", args="one", new={"QHash", "QMap", "QVariantHash", "QVariantMap"}, old=set(),
         unknown="old", what="QHash / QMap::insert(other container), 5.15"),
    dict(name="arg", args="any", new={"QLatin1String", "QStringView"}, old=set(),
         unknown="old", what="QLatin1String / QStringView::arg, 5.14"),
]
TRACKED = {t for form in MEMBER_FORMS for t in form["new"] | form["old"]}
DECLARATION = re.compile(r"\b(" + "|".join(sorted(TRACKED)) + r")\b\s*(?:" + TEMPLATE + r")?"
                         r"(?:\s*const\b)?[\s*&]*\b(\w+)\s*(?=[;=,(){\[])")
RAW_PREFIXES = ("R", "LR", "uR", "UR", "u8R")


def blank(text):
    """Comments and the insides of string and character literals as spaces; line breaks stay."""
    out = list(text)
    n = len(text)
    i = 0

    def wipe(a, b):
        for k in range(a, b):
            if out[k] != "\n":
                out[k] = " "

    while i < n:
        c = text[i]
        if c == "/" and text.startswith("//", i):
            j = i
            while j < n and text[j] != "\n":
                # a backslash at the end carries the comment on
                j += 2 if text[j] == "\\" and j + 1 < n else 1
            wipe(i, j)
            i = j
        elif c == "/" and text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            wipe(i, j)
            i = j
        elif c.isdigit():
            # a number may hold digit separators: 1'000'000
            j = i + 1
            while j < n and (text[j].isalnum() or text[j] in "._" or
                             (text[j] == "'" and j + 1 < n and text[j + 1].isalnum())):
                j += 1
            i = j
        elif c.isalpha() or c == "_":
            j = i + 1
            while j < n and (text[j].isalnum() or text[j] == "_"):
                j += 1
            raw = re.match(r'"([^()\\\s"]{0,16})\(', text[j:j + 18]) if text[i:j] in RAW_PREFIXES else None
            if raw:
                # R"delim( ... )delim"
                close = text.find(")" + raw.group(1) + '"', j + raw.end())
                stop = n if close < 0 else close
                wipe(j + raw.end(), stop)
                i = n if close < 0 else close + len(raw.group(1)) + 2
            else:
                i = j
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            wipe(i + 1, min(j, n))
            i = j + 1
        else:
            i += 1
    return "".join(out)


def blank_cmake(text):
    """CMake comments (# to the end of the line, #[[ ]] blocks) as spaces."""
    text = re.sub(r"#\[(=*)\[.*?\]\1\]", lambda m: re.sub(r"[^\n]", " ", m.group(0)), text, flags=re.S)
    lines = []
    for line in text.split("\n"):
        quoted = False
        for k, ch in enumerate(line):
            if ch == '"' and (k == 0 or line[k - 1] != "\\"):
                quoted = not quoted
            elif ch == "#" and not quoted:
                line = line[:k]
                break
        lines.append(line)
    return "\n".join(lines)


def closing(text, open_at):
    """Index just past the bracket that closes the one at open_at, and its top-level comma count."""
    depth = 0
    commas = 0
    for k in range(open_at, len(text)):
        ch = text[k]
        if ch in "([{":
            depth += 1
        elif ch in ")]}":
            depth -= 1
            if depth == 0:
                return k + 1, commas
        elif ch == "," and depth == 1:
            commas += 1
    return len(text), commas


def opening(text, close_at):
    """Index of the bracket that the one at close_at closes (or 0)."""
    depth = 0
    for k in range(close_at, -1, -1):
        if text[k] in ")]}":
            depth += 1
        elif text[k] in "([{":
            depth -= 1
            if depth == 0:
                return k
    return 0


def receiver(text, name_at):
    """What the call of the name at name_at is made on:
    ("name", n) for n.f() and a.n.f(), ("call", n) for n(...).f(), ("type", T) for T(...).f(), T{...}.f()
    and T::f(), ("unknown", None), ("bare", None) for f(), or ("declaration", None) for T *f()."""
    k = name_at
    while k > 0 and text[k - 1].isspace():
        k -= 1
    if text.endswith("::", 0, k):
        qualifier = re.search(r"(\w+)\s*$", text[max(0, k - 200):k - 2])
        return ("type", qualifier.group(1)) if qualifier else ("unknown", None)
    if text.endswith(".", 0, k):
        k -= 1
    elif text.endswith("->", 0, k):
        k -= 2
    else:
        before = text[max(0, k - 200):k]
        # a declaration names a type first; a call follows an operator, a bracket or a keyword
        if re.search(r"[\w>]\s*[*&]?$", before) and not re.search(r"\b(return|else|do|case)$", before):
            return ("declaration", None)
        return ("bare", None)
    while k > 0 and text[k - 1].isspace():
        k -= 1
    if k > 0 and text[k - 1] in ")}":
        k = opening(text, k - 1)
        m = re.search(r"(\w+)\s*(?:" + TEMPLATE + r")?\s*$", text[max(0, k - 200):k])
        if not m:
            return ("unknown", None)
        return ("type" if m.group(1) in TRACKED or text[k] == "{" else "call", m.group(1))
    m = re.search(r"(\w+)\s*(?:\[[^\]]*\]\s*)*$", text[max(0, k - 200):k])
    return ("name", m.group(1)) if m else ("unknown", None)


def declarations(text):
    found = {}
    for m in DECLARATION.finditer(text):
        found.setdefault(m.group(2), set()).add(m.group(1))
    return found


def member_hits(text, local, shared):
    for form in MEMBER_FORMS:
        for m in re.finditer(r"\b" + form["name"] + r"\s*\(", text):
            end, commas = closing(text, m.end() - 1)
            inside = text[m.end():end - 1].strip()
            if form["args"] == "none" and inside or form["args"] == "one" and (commas or not inside):
                continue
            new_args = bool(form.get("new_args") and re.search(form["new_args"], inside))
            kind, name = receiver(text, m.start())
            if kind == "declaration" or kind == "bare" and not form.get("bare"):
                continue
            if kind == "type":
                if name not in TRACKED:
                    # a class of our own, or one the rule has no word on
                    continue
                types = {name}
            elif kind == "call" and name in form.get("old_calls", ()):
                continue
            elif kind in ("name", "call"):
                types = local.get(name) or shared.get(name, set())
            else:
                types = set()
            if types & form["old"]:
                continue
            if types & form["new"] or not types and (form["unknown"] == "new" or new_args):
                yield m.start(), form["what"]


def main():
    sources, cmake = [], ["CMakeLists.txt"]
    for top in SOURCE_DIRS + ["cmake"]:
        for folder, dirs, files in os.walk(top):
            dirs.sort()
            for name in sorted(files):
                path = os.path.join(folder, name)
                if not os.path.isfile(path):
                    # a pipe or a device under a source name is no source
                    continue
                if name.endswith((".cpp", ".h")):
                    sources.append(path)
                elif name == "CMakeLists.txt" or name.endswith((".cmake", ".cmake.in")):
                    cmake.append(path)

    texts = {}
    for path in sources:
        with open(path, encoding="utf-8", errors="replace") as f:
            original = f.read()
        texts[path] = (original, blank(original))
    shared = {}
    for path, (_, text) in texts.items():
        if path.endswith(".h"):
            for name, types in declarations(text).items():
                shared.setdefault(name, set()).update(types)

    hits = {}
    for path, (original, text) in texts.items():
        lines = original.split("\n")
        found = [(m.start(), what) for pattern, what in FORMS for m in re.finditer(pattern, text)]
        found += list(member_hits(text, declarations(text), shared))
        for at, what in found:
            line = text.count("\n", 0, at) + 1
            hits.setdefault(what, []).append("%s:%d:%s" % (path, line, lines[line - 1]))

    version_less = re.compile(r"\bQt::(Core|Gui|Widgets|Network|Test|WebEngineWidgets|WebChannel)\b"
                              r"|\bqt_(add|wrap|create|generate)_")
    for path in cmake:
        if not os.path.isfile(path):
            continue
        with open(path, encoding="utf-8", errors="replace") as f:
            original = f.read()
        lines = original.split("\n")
        text = blank_cmake(original)
        for m in version_less.finditer(text):
            line = text.count("\n", 0, m.start()) + 1
            hits.setdefault("version-less Qt CMake targets or commands, 5.15", []).append(
                "%s:%d:%s" % (path, line, lines[line - 1]))

    for what, where in hits.items():
        print("newer than Qt 5.12: " + what)
        for entry in sorted(set(where)):
            print(entry)
    if not hits:
        print("Qt API: nothing newer than 5.12 found")
    return 1 if hits else 0


sys.exit(main())
EOF
