#include "lib/report/Report.h"

#include "lib/report/Error.h"
#include "lib/report/Paginator.h"

namespace report {

namespace {

/// Walks a report's rows and hands each band that prints to the paginator.
class Walk {
public:
    Walk(Report& report, int firstPage, const Progress& progress)
        : report_(report),
          progress_(progress),
          run_{.lookups = report.lookups, .page = firstPage},
          all_(run_, report.data.get()),
          pages_(report, run_, all_, [this] { return tellProgress(); }) {}

    Document run() {
        if (report_.data && all_.count() == 0 && !report_.printIfEmpty)
            return {report_.title, report_.description};
        reach(0);
        for (const Source& lookup : run_.lookups)
            lookup->count(); // opens them in order, as one may be linked to another
        pages_.print(report_.titleBand, all_);
        pages_.openHeader(report_.columnHeader, all_, true);
        if (report_.data)
            printGroups(0, 0, all_.count());
        else
            printRow(report_.detail, report_.subDetails, all_);
        pages_.print(report_.summary, all_.at(current_));
        return pages_.finish();
    }

private:
    bool tellProgress() {
        return !progress_ || progress_(pages_.document(), all_.count() ? int(100LL * current_ / all_.count()) : 0);
    }

    void reach(int row) {
        if (row < all_.count())
            report_.data->moveTo(row);
        current_ = row;
        pages_.setRow(all_.at(row));
    }

    int endOfGroup(const Group& group, int begin, int end) const {
        if (!group.key && group.by.isEmpty())
            return end;
        const auto keyAt = [&](int row) { return group.key ? group.key(all_.at(row)) : all_.at(row)[group.by]; };
        const db::Value key = keyAt(begin);
        int next = begin + 1;
        while (next < end && keyAt(next) == key)
            ++next;
        return next;
    }

    void printGroups(size_t level, int begin, int end) {
        for (int row = begin; row < end && !pages_.stopped();) {
            reach(row);
            if (level == report_.groups.size()) {
                printRow(report_.detail, report_.subDetails, all_.covering(begin, end).at(row++));
                continue;
            }
            Group& group = report_.groups[level];
            const int next = endOfGroup(group, row, end);
            const Context rows = all_.covering(row, next);
            pages_.openHeader(group.header, rows.at(row), group.repeatHeader);
            printGroups(level + 1, row, next);
            pages_.print(group.footer, rows.at(next - 1));
            pages_.closeHeader();
            row = next;
        }
    }

    void printRow(Band& detail, std::vector<SubDetail>& subDetails, const Context& row) {
        pages_.print(detail, row);
        for (SubDetail& subDetail : subDetails)
            if (subDetail.enabled)
                printSubDetail(subDetail, row.over(subDetail.data));
    }

    void printSubDetail(SubDetail& subDetail, const Context& rows) {
        if (rows.count() == 0 && !subDetail.printIfEmpty)
            return;
        pages_.openHeader(subDetail.header, rows, subDetail.repeatHeader);
        for (int row = 0; row < rows.count() && !pages_.stopped(); ++row) {
            subDetail.data->moveTo(row);
            printRow(subDetail.detail, subDetail.subDetails, rows.at(row));
        }
        pages_.print(subDetail.footer, rows.at(std::max(0, rows.count() - 1)));
        pages_.closeHeader();
    }

    Report& report_;
    const Progress& progress_;
    Context::Run run_;
    Context all_;
    int current_ = 0;
    Paginator pages_;
};

void fillInTotal(Document& document, int total) {
    const QString number = QString::number(total);
    for (Page& page : document.pages)
        for (Mark& mark : page.marks)
            if (auto* text = std::get_if<TextMark>(&mark.what); text && std::exchange(text->awaitsTotal, false)) {
                text->line.replace('?', number);
                text->whole.replace('?', number);
            }
}

void collect(std::vector<SubDetail>& subDetails, std::vector<SubDetail*>& all) {
    for (SubDetail& subDetail : subDetails) {
        all.push_back(&subDetail);
        collect(subDetail.subDetails, all);
    }
}

std::vector<SubDetail*> subDetailsOf(Report& report) {
    std::vector<SubDetail*> all;
    collect(report.subDetails, all);
    return all;
}

std::vector<Band*> bandsOf(Report& report) {
    std::vector<Band*> bands{&report.pageHeader, &report.titleBand, &report.columnHeader, &report.detail};
    for (Group& group : report.groups)
        bands.insert(bands.end(), {&group.header, &group.footer});
    for (SubDetail* subDetail : subDetailsOf(report))
        bands.insert(bands.end(), {&subDetail->header, &subDetail->detail, &subDetail->footer});
    bands.insert(bands.end(), {&report.summary, &report.pageFooter});
    return bands;
}

} // namespace

void Report::each(const QString& name, const std::function<void(Element&)>& change) {
    int found = 0;
    for (Band* band : bandsOf(*this))
        found += band->each(name, change);
    if (!found)
        throw Error(QString("The report \"%1\" has no element named %2.").arg(title, name));
}

Element& Report::find(const QString& name) {
    Element* first = nullptr;
    each(name, [&](Element& element) { first = first ? first : &element; });
    return *first;
}

void Report::hide(const QStringList& names) {
    for (const QString& name : names)
        each(name, [](Element& element) { element.hide(); });
}

void Report::show(const QStringList& names) {
    for (const QString& name : names)
        each(name, [](Element& element) { element.show(); });
}

SubDetail& Report::subDetail(const QString& name) {
    for (SubDetail* subDetail : subDetailsOf(*this))
        if (subDetail->name == name)
            return *subDetail;
    throw Error(QString("The report \"%1\" has no sub-detail named %2.").arg(title, name));
}

Document Report::prepare(const Progress& progress) {
    Document document = Walk(*this, pageOffset + 1, progress).run();
    fillInTotal(document, pageOffset + document.pageCount() + pagesAfter);
    return document;
}

Document prepareTogether(const std::vector<Report*>& reports) {
    if (reports.empty())
        return {};
    Document all{reports.front()->title, reports.front()->description};
    for (Report* report : reports)
        all.append(Walk(*report, all.pageCount() + 1, {}).run());
    fillInTotal(all, all.pageCount());
    return all;
}

} // namespace report
