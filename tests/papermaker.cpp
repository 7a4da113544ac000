// Fixtures for the page-data tests: large papers of many shapes. Kept apart
// from the test itself, whose raw literals moc's lexer would misread.

#include "papermaker.h"

#include <random>

namespace
{
// Large papers of many shapes for comparing the piecewise reply with the
// whole-document one; deterministic for a seed.
class PaperMaker
{
public:
    explicit PaperMaker(unsigned nSeed)
        : m_rng(nSeed)
    {
    }

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }

    QByteArray Space()
    {
        static const char* const s_spaces[] = { "", " ", "\n", "\t", "\r\n    ", "" };
        return s_spaces[Pick(6)];
    }

    QByteArray Scalar()
    {
        static const char* const s_atoms[]
            = { "0", "-0", "17", "-1", "1.0", "1e2", "1E-2", "0.1", "123456789012345678901",
                  "9007199254740993", "-1.5e300", "true", "false", "null", R"("")", R"("a")", R"("\u00e9")",
                  R"("\ud83d\ude00")", R"("\ud800")", R"("\/")", R"("\b\f\n\r\t")", "\"中文，题目\"",
                  "\"\x01\"", R"("\u0000")", R"("\"q\"")", R"("\\")", R"("a\\\\")", R"("\\\"")", "\"😀\"" };
        return s_atoms[Pick(int(sizeof(s_atoms) / sizeof(*s_atoms)))];
    }

    QByteArray Key()
    {
        static const char* const s_keys[] = { R"("data")", R"("exam")", R"("a")", R"("b")", R"("A")", R"("")",
            "\"中\"", "\"😀\"", R"("dat\u0061")", R"("e\u0078am")", "\"\xef\xbc\x81\"", "\"\xee\x80\x80\"",
            R"("z")", R"("aa")", R"("a\u0000")", R"("id")", R"("title")" };
        return s_keys[Pick(int(sizeof(s_keys) / sizeof(*s_keys)))];
    }

    QByteArray Value(int nDepth)
    {
        if (nDepth > 5)
            return Scalar();
        switch (Pick(8))
        {
        case 0:
        case 1:
            return Object(nDepth, 5);
        case 2:
            return Array(nDepth, 6);
        default:
            return Scalar();
        }
    }

    QByteArray Object(int nDepth, int nMax)
    {
        QByteArray ba = "{" + Space();
        const int n = Pick(nMax);
        for (int i = 0; i < n; ++i)
        {
            if (i)
                ba += "," + Space();
            ba += Key() + Space() + ":" + Space() + Value(nDepth + 1) + Space();
        }
        return ba + "}";
    }

    QByteArray Array(int nDepth, int nMax)
    {
        QByteArray ba = "[" + Space();
        const int n = Pick(nMax);
        for (int i = 0; i < n; ++i)
        {
            if (i)
                ba += "," + Space();
            ba += Value(nDepth + 1);
        }
        return ba + Space() + "]";
    }

    // An array of about nBytes, now and then with an element that is large itself.
    QByteArray LargeArray(int nBytes, int nDepth)
    {
        QByteArray ba = "[" + Space();
        for (int i = 0; ba.size() < nBytes; ++i)
        {
            if (i)
                ba += "," + Space();
            const int nKind = Pick(400);
            if (nKind == 0 && nDepth < 3)
                ba += LargeArray(70 * 1024, nDepth + 1);
            else if (nKind == 1 && nDepth < 3)
                ba += LargeObject(70 * 1024, nDepth + 1);
            else if (nKind == 2)
                ba += "\"" + QByteArray(70 * 1024, 'x') + "\\\\\"";
            else
                ba += Value(nDepth + 1);
        }
        return ba + Space() + "]";
    }

    QByteArray LargeObject(int nBytes, int nDepth)
    {
        QByteArray ba = "{" + Space();
        for (int i = 0; ba.size() < nBytes; ++i)
        {
            if (i)
                ba += "," + Space();
            ba += Key() + ":" + Space();
            ba += Pick(50) == 0 && nDepth < 3 ? LargeArray(70 * 1024, nDepth + 1) : Value(nDepth + 1);
        }
        return ba + "}";
    }

private:
    std::mt19937 m_rng;
};

QByteArray largeQuestions(int nBytes)
{
    QByteArray ba = "[";
    for (int i = 0; ba.size() < nBytes; ++i)
    {
        if (i)
            ba += ",\n        ";
        ba += R"({"id": "q)" + QByteArray::number(i) + R"(", "type": "single", "title": "第)"
            + QByteArray::number(i)
            + R"(题：综合单价包括哪些费用？\"引号\" \\ 反斜杠", "options": ["A 人工费", "B 材料费"], "score": )"
            + QByteArray::number(i % 7) + ".5}";
    }
    return ba + "]";
}

} // namespace

QList<PaperRow> largePaperRows()
{
    QList<PaperRow> rows;

    const QByteArray baQuestions = largeQuestions(300 * 1024);
    const QByteArray baPaper
        = R"({"code": 0, "data": {"paperName": "模拟卷", "questions": )" + baQuestions + "}}";
    rows.append({ QStringLiteral("question list"), baPaper, true });
    rows.append({ QStringLiteral("question list, exam present"),
        QByteArray(R"({"data": {"exam": [1], "questions": )" + baQuestions + "}}"), true });
    rows.append({ QStringLiteral("data key escaped"),
        QByteArray(R"({"dat\u0061": {"questions": )" + baQuestions + "}}"), true });
    rows.append({ QStringLiteral("data twice, then an array"),
        QByteArray(baPaper.chopped(1) + R"(, "data": [1]})"), true });
    rows.append({ QStringLiteral("data twice, then an object"),
        QByteArray(baPaper.chopped(1) + R"(, "data": {"b": 2, "questions": )" + baQuestions + "}}"), true });
    rows.append({ QStringLiteral("data twice, first an array"),
        QByteArray(R"({"data": [1], "data": {"questions": )" + baQuestions + "}}"), true });
    rows.append(
        { QStringLiteral("data is a large array"), QByteArray(R"({"data": )" + baQuestions + "}"), true });
    rows.append({ QStringLiteral("paper is a large array"), baQuestions, false });
    rows.append({ QStringLiteral("byte order mark"), QByteArray("\xef\xbb\xbf" + baPaper), false });
    rows.append({ QStringLiteral("trailing garbage"), QByteArray(baPaper + " x"), false });
    rows.append({ QStringLiteral("trailing space"), QByteArray(baPaper + " \r\n\t"), true });
    rows.append({ QStringLiteral("missing comma"),
        QByteArray(baPaper).replace(",\n        {\"id\": \"q900\"", "\n {\"id\": \"q900\""), false });
    rows.append({ QStringLiteral("trailing comma"), QByteArray(baPaper).replace("]}}", ",]}}"), false });
    rows.append({ QStringLiteral("bad UTF-8 near the end"),
        QByteArray(baPaper).replace("]}}", ", \"\xc3\"]}}"), false });
    rows.append({ QStringLiteral("bad key in data"),
        QByteArray(baPaper).replace("\"paperName\"", "\"paper\xc3\""), false });
    rows.append({ QStringLiteral("bad key in a replaced data"),
        QByteArray(baPaper).replace("\"paperName\"", "\"paper\xc3\"").chopped(1)
            + R"(, "data": {"b": 1}})" });
    rows.append({ QStringLiteral("unterminated"), baPaper.chopped(1), false });
    rows.append({ QStringLiteral("brackets crossed"), QByteArray(baPaper).replace("]}}", "}]}"), false });
    rows.append({ QStringLiteral("form feed between members"),
        QByteArray(baPaper).replace(R"("code": 0,)", "\"code\": 0,\f"), false });
    // Deeper than the pieces are taken apart, and deeper than Qt accepts.
    for (int nDepth : { 600, 1100 })
    {
        QByteArray baDeep = QByteArray(nDepth, '[') + QByteArray(nDepth, ']');
        rows.append({ QStringLiteral("nested %1 deep").arg(nDepth),
            QByteArray(R"({"data": {"deep": )" + baDeep + R"(, "questions": )" + baQuestions + "}}"),
            false });
    }
    {
        // Each level is split into pieces, so only the document as a whole is too deep for Qt.
        QByteArray baNested = QByteArray(1000, '[') + QByteArray(1000, ']');
        const QByteArray baPadding = QByteArray("\"padding\",").repeated(8000);
        for (int nLevel = 0; nLevel < 30; ++nLevel)
            baNested = "[" + baPadding + baNested + "]";
        rows.append({ QStringLiteral("too deep across pieces"),
            QByteArray(R"({"data": {"deep": )" + baNested + "}}"), false });
    }
    rows.append({ QStringLiteral("many empty containers"),
        QByteArray(R"({"data": {"e": [)" + QByteArray("[],{},").repeated(20000) + "[]]}}"), true });

    for (unsigned nSeed = 1; nSeed <= 24; ++nSeed)
    {
        PaperMaker maker(nSeed);
        QByteArray baData = nSeed % 3 ? maker.LargeObject(200 * 1024, 1) : maker.Object(1, 5);
        QByteArray baRandom = "{" + maker.Space() + R"("code":0,)" + maker.Space() + R"("data":)" + baData;
        if (nSeed % 4 == 0)
            baRandom += R"(,"big":)" + maker.LargeArray(150 * 1024, 1);
        baRandom += maker.Space() + "}" + maker.Space();
        rows.append({ QStringLiteral("generated %1").arg(nSeed), baRandom, true });
    }
    return rows;
}
