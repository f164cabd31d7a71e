// Time and peak memory of the precision test's workbook handling, for each hostile shape of
// workbook (as a template: filling its sheet; as a report: reading it and drawing its preview) and
// for ordinary sheets of growing size, whose time per row shows that both stay linear. Each
// workbook runs in a process of its own, started after the workbooks were made, so its peak
// resident memory is its own; the first line is a process that reads the program's own template,
// the floor every figure stands on.
//
//     bench_report_workbooks [template.xlsx]

#include "HostileWorkbooks.h"
#include "SheetPainter.h"
#include "report/SheetCells.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Workbook {
    std::string name;
    QByteArray bytes;
    int rows = 0; // an ordinary sheet's rows; 0 for the others
};

const report::CellList& ReportCells()
{
    static const report::CellList cells = [] {
        report::CellList c;
        for (const char* name : {"C5", "F5", "C6", "F6", "F8", "C13", "C14", "F13", "G18", "B31"})
            c.append({QString::fromLatin1(name), report::CellValue::Text(QStringLiteral("text of the report"))});
        for (const char column : {'A', 'C', 'D', 'E', 'F', 'G'})
            for (int row = 20; row <= 24; ++row)
                c.append({QString(QChar(column)) + QString::number(row), report::CellValue::Real(12.345f)});
        return c;
    }();
    return cells;
}

struct Result {
    char filled[12];
    char read[12];
    int pages;
    double fillMs; // Generate Report's part: the template filled
    double readMs; // Print Report's part: the report read and its preview drawn
};

// In the child: fills, reads and draws the workbook, and writes what happened to fd.
void Run(const QByteArray& bytes, int fd)
{
    int argc = 1;
    char name[] = "bench";
    char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    Result r{};
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    QByteArray report;
    const bool filled = report::FillSheet(bytes, QStringLiteral("sheet1"), ReportCells(), report) == report::FillResult::Filled;
    const auto middle = Clock::now();
    const auto sheet = report::ReadSheet(bytes, QStringLiteral("sheet1"));
    if (sheet) {
        QBuffer pdf;
        pdf.open(QIODevice::WriteOnly);
        QPdfWriter writer(&pdf);
        writer.setPageOrientation(QPageLayout::Landscape);
        QPainter painter(&writer);
        r.pages = precision::PaintSheet(*sheet, writer, painter);
    }
    r.fillMs = std::chrono::duration<double, std::milli>(middle - start).count();
    r.readMs = std::chrono::duration<double, std::milli>(Clock::now() - middle).count();
    std::snprintf(r.filled, sizeof r.filled, "%s", filled ? "filled" : "refused");
    std::snprintf(r.read, sizeof r.read, "%s", sheet ? "read" : "refused");
    if (write(fd, &r, sizeof r) != sizeof r)
        std::_Exit(3);
}

// Runs the workbook in a child process; its result and peak resident memory in MiB.
bool Measure(const Workbook& w, Result& result, double& peakMib)
{
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    std::fflush(stdout); // or the child writes the lines buffered so far once more
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        Run(w.bytes, fds[1]);
        std::_Exit(0);
    }
    close(fds[1]);
    const bool got = read(fds[0], &result, sizeof result) == sizeof result;
    close(fds[0]);
    int status = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid)
        return false;
    peakMib = usage.ru_maxrss / 1024.0;
    return got && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

QByteArray OrdinaryRows(int rows)
{
    QByteArray xml;
    for (int r = 1; r <= rows; ++r)
        xml += "<row r=\"" + QByteArray::number(r) + "\"><c r=\"A" + QByteArray::number(r) + "\"><v>" + QByteArray::number(r)
            + "</v></c></row>";
    return xml;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<Workbook> workbooks;
    if (argc > 1) {
        QFile f(QString::fromLocal8Bit(argv[1]));
        if (f.open(QIODevice::ReadOnly))
            workbooks.push_back({"the program's template", f.readAll()});
    }
    for (hostile::Shape& s : hostile::Shapes())
        workbooks.push_back({s.name, std::move(s.workbook)});
    for (const int rows : {6250, 12500, 25000, 50000})
        workbooks.push_back({"ordinary sheet of " + std::to_string(rows) + " rows", hostile::WorkbookOfRows(OrdinaryRows(rows)),
                             rows});

    const char* only = std::getenv("BENCH_ONLY");
    if (only)
        std::erase_if(workbooks, [&](const Workbook& w) { return w.name.find(only) == std::string::npos; });
    std::printf("%-36s %8s %8s %8s %6s %8s %8s %9s %11s\n", "workbook", "zipped", "template", "report", "pages",
                "fill ms", "read ms", "peak MiB", "us per row");
    bool ok = true;
    for (const Workbook& w : workbooks) {
        Result r{};
        double peak = 0;
        if (!Measure(w, r, peak)) {
            std::printf("%-38s failed\n", w.name.c_str());
            ok = false;
            continue;
        }
        char perRow[32] = "";
        if (w.rows > 0)
            std::snprintf(perRow, sizeof perRow, "%.1f", 1000.0 * (r.fillMs + r.readMs) / w.rows);
        std::printf("%-36s %7.1fK %8s %8s %6d %8.1f %8.1f %9.1f %11s\n", w.name.c_str(), w.bytes.size() / 1024.0,
                    r.filled, r.read, r.pages, r.fillMs, r.readMs, peak, perRow);
    }
    return ok ? 0 : 1;
}
