// Sample exam-paper page: asks its host for the paper over the web channel,
// shows the questions and offers a save and a download.
(function () {
    "use strict";

    var DOWNLOAD_INFO = 302;
    // The platform answers the data request at once. A reply too large for the
    // web channel never arrives, so after this long the page says so.
    var DATA_WAIT_MS = 10000;
    var TYPE_NAMES = {
        single: "单选题",
        multiple: "多选题",
        judge: "判断题",
        blank: "填空题",
        essay: "简答题"
    };

    var page = {
        bridge: null,
        paper: null,
        exam: null,
        reports: [],
        nextId: 1,
        autoDownloadStarted: false
    };
    window.kxExamPage = page;

    function byId(id) {
        return document.getElementById(id);
    }

    function setStatus(text, isError) {
        var el = byId("status");
        el.textContent = text;
        el.className = isError ? "status error" : "status";
    }

    function addInfo(list, name, value) {
        if (value === undefined || value === null || value === "")
            return;
        var dt = document.createElement("dt");
        dt.textContent = name;
        var dd = document.createElement("dd");
        dd.textContent = value;
        list.appendChild(dt);
        list.appendChild(dd);
    }

    function renderExam(exam) {
        var list = byId("examInfo");
        list.textContent = "";
        if (!exam)
            return;
        var info = exam.exam || {};
        addInfo(list, "考试：", info.name);
        addInfo(list, "任务：", info.taskCode);
        if (typeof info.durationSeconds === "number")
            addInfo(list, "时长：", Math.round(info.durationSeconds / 60) + " 分钟");
    }

    function renderQuestions(questions) {
        var list = byId("questions");
        list.textContent = "";
        questions.forEach(function (q, index) {
            var item = document.createElement("li");
            item.className = "question";
            item.setAttribute("data-id", q.id || "");

            var type = document.createElement("span");
            type.className = "qtype";
            type.textContent = TYPE_NAMES[q.type] || "试题";
            item.appendChild(type);

            var title = document.createElement("span");
            title.className = "qtitle";
            title.textContent = q.title || "";
            item.appendChild(title);

            if (typeof q.score === "number") {
                var score = document.createElement("span");
                score.className = "qscore";
                score.textContent = "（" + q.score + "分）";
                item.appendChild(score);
            }

            if (Array.isArray(q.options) && q.options.length) {
                var options = document.createElement("ul");
                options.className = "options";
                q.options.forEach(function (text) {
                    var li = document.createElement("li");
                    var label = document.createElement("label");
                    var input = document.createElement("input");
                    input.type = q.type === "multiple" ? "checkbox" : "radio";
                    input.name = "q" + index;
                    label.appendChild(input);
                    label.appendChild(document.createTextNode(" " + text));
                    li.appendChild(label);
                    options.appendChild(li);
                });
                item.appendChild(options);
            }
            list.appendChild(item);
        });
    }

    // The reply is the paper with the exam information as text in data.exam.
    function showPaper(text) {
        if (!text) {
            // The platform answers empty text when a stored file is missing.
            setStatus("没有收到试卷数据：平台的回复为空，试卷文件或考试信息文件可能不存在。", true);
            console.log("paper data empty");
            return;
        }
        var paper;
        try {
            paper = JSON.parse(text);
        } catch (e) {
            setStatus("试卷数据无法解析。", true);
            return;
        }
        var data = (paper && typeof paper.data === "object" && paper.data) || {};
        var exam = null;
        if (typeof data.exam === "string") {
            try {
                exam = JSON.parse(data.exam);
            } catch (e) {
                exam = null;
            }
        }
        page.paper = paper;
        page.exam = exam;

        byId("paperName").textContent = data.paperName || (exam && exam.exam && exam.exam.name) || "试卷";
        renderExam(exam);
        var questions = Array.isArray(data.questions) ? data.questions : [];
        renderQuestions(questions);
        setStatus(questions.length ? "共 " + questions.length + " 题" : "试卷中没有试题。", !questions.length);
        console.log("rendered " + questions.length + " questions");

        var attachments = Array.isArray(data.attachments) ? data.attachments : [];
        if (attachments.length && attachments[0].url) {
            byId("downloadUrl").value = attachments[0].url;
            byId("downloadName").value = attachments[0].name || "";
        }
        startAutoDownload();
    }

    // "?autodownload=<address>[&name=<file name>]" starts one download once the paper is shown.
    function startAutoDownload() {
        if (page.autoDownloadStarted || typeof URLSearchParams === "undefined")
            return;
        var params = new URLSearchParams(window.location.search);
        var url = params.get("autodownload");
        if (!url)
            return;
        page.autoDownloadStarted = true;
        byId("downloadUrl").value = url;
        byId("downloadName").value = params.get("name") || "";
        page.download(url, params.get("name") || "");
    }

    function showReport(report) {
        var el = byId("downloadState");
        var name = report.fileName || "";
        el.setAttribute("data-state", report.state || "");
        if (report.state === "progress") {
            var total = report.total >= 0 ? report.total : "?";
            el.textContent = "正在下载 " + name + "：" + report.received + " / " + total + " 字节";
        } else if (report.state === "finished") {
            el.textContent = "下载完成：" + (report.filePath || name);
        } else if (report.state === "failed") {
            el.textContent = "下载失败：" + name + " " + (report.error || "");
        } else {
            el.textContent = "下载状态：" + JSON.stringify(report);
        }
    }

    function onPageMessage(key, code, text) {
        if (code !== DOWNLOAD_INFO)
            return;
        var report;
        try {
            report = JSON.parse(text);
        } catch (e) {
            return;
        }
        page.reports.push(text);
        showReport(report);
        if (report.state === "finished")
            console.log("download finished " + (report.filePath || report.fileName || ""));
        else if (report.state === "failed")
            console.log("download failed " + (report.fileName || "") + " " + (report.error || ""));
    }

    page.save = function (suggested) {
        var result = byId("saveResult");
        if (!page.bridge) {
            result.textContent = "未连接到平台。";
            return;
        }
        result.textContent = "请选择保存位置…";
        page.bridge.GetFileSavePath(suggested || "答题卡.txt", function (path) {
            result.setAttribute("data-state", path ? "chosen" : "cancelled");
            result.textContent = path ? "保存位置：" + path : "未选择保存位置。";
        });
    };

    page.download = function (url, fileName) {
        var el = byId("downloadState");
        if (!page.bridge) {
            el.textContent = "未连接到平台。";
            return;
        }
        if (!url) {
            el.setAttribute("data-state", "failed");
            el.textContent = "请填写下载地址。";
            return;
        }
        el.setAttribute("data-state", "requested");
        el.textContent = "已请求下载…";
        var request = { id: "d" + page.nextId++, url: url };
        if (fileName)
            request.fileName = fileName;
        console.log("download requested " + url);
        page.bridge.DownloadFile(JSON.stringify(request));
    };

    function connect() {
        if (typeof qt === "undefined" || !qt.webChannelTransport || typeof QWebChannel === "undefined") {
            setStatus("未连接到平台，无法加载试卷。", true);
            return;
        }
        new QWebChannel(qt.webChannelTransport, function (channel) {
            var bridge = channel.objects.bridge;
            if (!bridge) {
                setStatus("未连接到平台，无法加载试卷。", true);
                return;
            }
            page.bridge = bridge;
            bridge.SNLPageMessage.connect(onPageMessage);
            requestPaper(bridge);
        });
    }

    function requestPaper(bridge) {
        var timer = window.setTimeout(function () {
            setStatus("没有收到试卷数据：平台没有回复，试卷文件可能过大。", true);
            console.log("paper data not answered in " + DATA_WAIT_MS / 1000 + " s");
        }, DATA_WAIT_MS);
        bridge.GetExamHtml(function (text) {
            // A late answer still replaces the notice.
            window.clearTimeout(timer);
            showPaper(text);
        });
    }

    document.addEventListener("DOMContentLoaded", function () {
        byId("saveBtn").addEventListener("click", function () {
            page.save("答题卡.txt");
        });
        byId("downloadBtn").addEventListener("click", function () {
            page.download(byId("downloadUrl").value.trim(), byId("downloadName").value.trim());
        });
        connect();
    });
})();
