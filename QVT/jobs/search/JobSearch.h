// "Job Search": three lists of jobs, each of which searches within those before it.
#pragma once

#include "QVT/jobs/search/JobListWindow.h"
#include "QVT/jobs/search/SearchCriteria.h"
#include "lib/forms/Layout.h"

#include <QTimer>

class TJobSearch : public TJobListWindow {
public:
    TJobSearch();

private:
    struct Level {
        db::DataSet jobs;
        QString& storedWidths;
        SearchTerm term = {};
        forms::Lookup* criterion = nullptr;
        forms::Edit* text = nullptr;
        forms::TzorvGrid* grid = nullptr;
    };

    forms::Item page(int index, const QColor& colour);
    forms::TzorvGrid* listOf(Level& level);
    void addConditions(int index, db::Conditions& where) const;
    Level& current() { return levels_[PageControl1->currentIndex()]; }

    void reorder(Level& level);
    void searchWhenTyped();
    /// Reads that list again for what stands in its search box.
    void search(Level& level);

    forms::TzorvGrid& currentGrid() override { return *current().grid; }
    void FormShow() override;
    void FormClose() override;

    db::Transaction IB_Transaction1;
    std::array<Level, 3> levels_;
    QTabWidget* PageControl1 = nullptr;
    forms::Check* recentOnly_ = nullptr;
    QTimer typingPause_;
};
