// A client with its addresses, contacts and sites, in full and compact. Whoever shows a frame opens its data, which
// outlives it, and commits the edits.
#pragma once

#include "QVT/jobs/details/CustomerData.h"
#include "QVT/jobs/details/FramePieces.h"

class TCustomerFrame : public QWidget {
public:
    void showSites();

    QTabWidget* PageControl1 = nullptr;

protected:
    /// The site's details keep `detailWidth` when the frame is resized.
    TCustomerFrame(TCustomerData& customer, int detailWidth);
    static forms::MenuItem saveItem();

    forms::TzorvGrid* sitesGrid_;

private:
    forms::Item contactPage();
    forms::Item sitesPage(int detailWidth);
    forms::Item siteContacts();

    TCustomerData& data_;
};

class TfrmeCustDetails : public TCustomerFrame {
public:
    explicit TfrmeCustDetails(TCustomerData& customer);
};

class TfrmeCustSmlDetails : public TCustomerFrame {
public:
    explicit TfrmeCustSmlDetails(TCustomerData& customer);
};

/// "New Session Callout", for any window's pop-up menu: a further copy of the program takes the call.
forms::MenuItem newSessionCalloutItem();
