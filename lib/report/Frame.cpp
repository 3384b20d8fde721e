#include "lib/report/Frame.h"

#include "lib/platform/Deployment.h"

namespace report {
namespace {

using platform::deployment;

bool hasImage(const Element& logo) {
    return !logo.properties().image.isNull();
}

Band footerLine(Element atLeft, const QString& formNumber) {
    return Row{atLeft.middle(), printedAt().width(52).right().middle(), pageNumber().width(24).right().middle(),
               label(formNumber).name("formNumber").size(6).width(8).right().middle()}
        .size(7.5)
        .padding(0, 0.8)
        .ruleAbove()
        .spaceAbove(1.5);
}

} // namespace

Element logoPicture(const QImage& image, int pixelsWide, int pixelsHigh) {
    constexpr double mmPerPixel = 25.4 / 96;
    return picture(image, pixelsWide * mmPerPixel, pixelsHigh * mmPerPixel);
}

Band listingHeader(const QString& title, const QString& printedBy, const QString& computer) {
    return Row{Column{label(title).name("title").size(15).bold(), label(productTitle).size(10)},
               Column{captioned("Printed by:", label(printedBy).name("printedBy")),
                      captioned("Source:", label(computer).name("source"))}
                   .size(8)
                   .width(58)
                   .bottom()}
        .padding(0, 0.8)
        .ruleBelow(0.4)
        .spaceBelow(2);
}

Band letterhead(const QString& title, const std::vector<Element>& facts, const Element& logo, const QString& address,
                const QString& computer) {
    // The logo bears the organisation's name.
    const Element name = hasImage(logo) ? logo : label(deployment("Organisation/Name")).size(13).bold();
    const Column organisation{Element(name).spaceBelow(1.5), deployment("Organisation/Region"), productTitle,
                              label(address).show(!address.isEmpty()), deployment("Organisation/BusinessNumber")};
    Column heading{label(title).name("title").size(17).bold().spaceBelow(1)};
    for (const Element& fact : facts)
        heading.add(fact);
    heading.add(captioned("Source:", computer));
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

} // namespace report
