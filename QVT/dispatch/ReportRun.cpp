#include "QVT/dispatch/ReportRun.h"

#include "QVT/core/LocalStore.h"
#include "QVT/core/Settings.h"
#include "QVT/images/Images.h"
#include "lib/platform/Deployment.h"
#include "lib/platform/Machine.h"
#include "lib/platform/Paths.h"
#include "lib/report/Error.h"
#include "lib/report/Printing.h"
#include "lib/report/StandardPreview.h"

using namespace report;
using platform::deployment;

namespace {

const QString productTitle = QStringLiteral("Tenvu Services");

Element source() {
    return captioned("Source:", platform::computerName());
}

bool hasImage(const Element& logo) {
    return !logo.properties().image.isNull();
}

Band footerLine(Element atLeft, const QString& formNumber) {
    return Row{atLeft.middle(), printedAt().width(52).right().middle(), pageNumber().width(24).right().middle(),
               label(formNumber).size(6).width(8).right().middle()}
        .size(7.5)
        .padding(0, 0.8)
        .ruleAbove()
        .spaceAbove(1.5);
}

bool prints(Output output) {
    return output == Output::Print || (output == Output::AsPreferred && settings.DirectPrint);
}

TQRStandardPreview::Options previewOptions() {
    return {.folder = settings.DataDir, .userName = operatorName(), .icon = dmImages::icon};
}

} // namespace

Source reportQuery(const QString& sql, const db::Params& params) {
    return reportQuery(dmLocalStore->IB_TransactionReport, sql, params);
}

Source reportQuery(db::Transaction& transaction, const QString& sql, const db::Params& params) {
    db::DataSet query(transaction, "ReportQuery", sql);
    query.open(params);
    QStringList columns;
    for (int column = 0; column < query.columns().size(); ++column)
        columns << query.columns()[column].name;
    Records records;
    for (const db::Row& row : query.rows()) {
        auto& record = records.emplace_back();
        for (int column = 0; column < columns.size(); ++column)
            record.push_back(row.at(column));
    }
    return rows(std::move(columns), std::move(records));
}

db::Value firstValue(const Source& source, const QString& column) {
    if (const auto value = source->value(0, column))
        return *value;
    throw Error("The query has no column " + column + ".");
}

Element reportLogo(int pixelsWide, int pixelsHigh) {
    constexpr double mmPerPixel = 25.4 / 96;
    return picture(QImage(platform::programFile("kvraRiraZez.bmp")), pixelsWide * mmPerPixel, pixelsHigh * mmPerPixel);
}

QString operatorName() {
    return dmLocalStore->operatorName();
}

Band listingHeader(const QString& title) {
    return Row{Column{label(title).name("title").size(15).bold(), label(productTitle).size(10)},
               Column{captioned("Printed by:", operatorName()), source()}.size(8).width(58).bottom()}
        .padding(0, 0.8)
        .ruleBelow(0.4)
        .spaceBelow(2);
}

Band letterhead(const QString& title, const std::vector<Element>& facts, const Element& logo, const QString& address) {
    // The logo bears the organisation's name.
    const Element name = hasImage(logo) ? logo : label(deployment("Organisation/Name")).size(13).bold();
    const Column organisation{Element(name).spaceBelow(1.5), deployment("Organisation/Region"), productTitle,
                              label(address).show(!address.isEmpty()), deployment("Organisation/BusinessNumber")};
    Column heading{label(title).name("title").size(17).bold().spaceBelow(1)};
    for (const Element& fact : facts)
        heading.add(fact);
    heading.add(source());
    return Row{organisation, heading}.spacing(4).padding(0, 1.2).ruleBelow(0.5).spaceBelow(3);
}

Band reportFooter(const QString& formNumber, const QStringList& notes, const Element& logo) {
    Band footer;
    if (!notes.isEmpty())
        footer.add(captioned("Notes:", notes.join('\n').trimmed()).size(7.5).spaceAbove(1.5));
    const Element credit = label(deployment("Maker/CreditLine")).middle();
    footer.add(footerLine(hasImage(logo) ? Row{logo, credit}.spacing(2) : credit, formNumber));
    return footer;
}

Band documentFooter(const QString& formNumber) {
    return footerLine(label(deployment("Organisation/Region") + "  -  " + productTitle).bold(), formNumber);
}

void runReport(Report form, Output output) {
    if (prints(output))
        outputReport(form.prepare(), output);
    else
        TQRStandardPreview(previewOptions()).preview(form);
}

bool outputReport(const Document& pages, Output output) {
    if (!prints(output)) {
        TQRStandardPreview window(previewOptions());
        window.preview(pages);
        return window.hasPrinted();
    }
    if (const Outcome printed = tryPrint(pages); !printed)
        throw Error(printed.error);
    return true;
}

Outcome tryPrint(const Document& pages) {
    return {print(pages).error};
}
