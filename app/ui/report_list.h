#pragma once
// A report list ("超级列表框"): rows of texts under titled columns of fixed widths. Rows live in
// a model owned by the list, so fillers hand them over in batches (from any thread through a
// queued call to the list) and a list of tens of thousands of rows stays responsive.
#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <QTreeView>
#include <initializer_list>
#include <utility>

namespace nw::ui {

class RowsModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit RowsModel(QStringList titles, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // A row shorter than the column count is padded with empty texts. `key` is what the row
  // stands for, kept beside its texts for the commands on it (none: an invalid QVariant).
  void AppendRow(const QStringList& row, const QVariant& key = {});
  void AppendRows(const QList<QStringList>& rows);
  void RemoveRow(int row);
  void Clear();
  // Replaces one cell's text (a column filled in later); nothing outside the list.
  void SetText(int row, int column, const QString& text);
  // The text at (row, column), empty outside the list.
  QString Text(int row, int column) const;
  // The key the row was appended with; invalid outside the list.
  QVariant Key(int row) const;
  const QStringList& Titles() const { return titles_; }

 private:
  QStringList titles_;
  QList<QStringList> rows_;
  QList<QVariant> keys_;  // one per row
};

struct ColumnSpec {
  const char* title;  // UTF-8; empty for an untitled column
  int width;
};

class ReportList : public QTreeView {
  Q_OBJECT
 public:
  // objectName is the control's name. The header is hidden when every column is untitled.
  ReportList(const QString& objectName, const std::vector<ColumnSpec>& columns, QWidget* parent = nullptr);

  RowsModel* Rows() const { return rows_; }
  int RowCount() const { return rows_->rowCount(); }
  QString Text(int row, int column) const { return rows_->Text(row, column); }
  // The current row, -1 when none is selected.
  int SelectedRow() const;
  QList<int> ColumnWidths() const;

 private:
  RowsModel* rows_;
};

}  // namespace nw::ui
