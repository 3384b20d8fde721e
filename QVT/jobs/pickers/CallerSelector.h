// Picks who rang, or who is the contact on site, from the contacts of a call-out's site and client. Contacts can be
// added, changed and deleted on the spot; that is saved with the call-out.
#pragma once

#include "QVT/jobs/pickers/Picker.h"

class TCallerSelector : public TPicker {
public:
    enum class Mode { Caller, SiteContact };
    TCallerSelector(db::DataSet& callout, Mode mode);

private:
    void insertContact(const char* source, const char* generator, const char* ownerColumn);
    void take();

    const Mode mode_;
    db::DataSet IB_QJobCaller;
    forms::TzorvGrid* const grid_;
};
