#include "app/ui/report_list.h"

#include <QHeaderView>

namespace nw::ui {

RowsModel::RowsModel(QStringList titles, QObject* parent)
    : QAbstractTableModel(parent), titles_(std::move(titles)) {}

int RowsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int RowsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(titles_.size());
}

QVariant RowsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole)) return {};
  return Text(index.row(), index.column());
}

QVariant RowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= titles_.size())
    return {};
  return titles_[section];
}

void RowsModel::AppendRow(const QStringList& row, const QVariant& key) {
  AppendRows({row});
  keys_.back() = key;
}

void RowsModel::AppendRows(const QList<QStringList>& rows) {
  if (rows.isEmpty()) return;
  const int first = static_cast<int>(rows_.size());
  beginInsertRows({}, first, first + static_cast<int>(rows.size()) - 1);
  for (QStringList r : rows) {
    while (r.size() < titles_.size()) r.append(QString());
    rows_.append(std::move(r));
    keys_.append(QVariant());
  }
  endInsertRows();
}

void RowsModel::RemoveRow(int row) {
  if (row < 0 || row >= rows_.size()) return;
  beginRemoveRows({}, row, row);
  rows_.removeAt(row);
  keys_.removeAt(row);
  endRemoveRows();
}

void RowsModel::Clear() {
  beginResetModel();
  rows_.clear();
  keys_.clear();
  endResetModel();
}

void RowsModel::SetText(int row, int column, const QString& text) {
  if (row < 0 || row >= rows_.size() || column < 0 || column >= titles_.size()) return;
  QStringList& r = rows_[row];
  while (r.size() <= column) r.append(QString());
  r[column] = text;
  emit dataChanged(index(row, column), index(row, column));
}

QString RowsModel::Text(int row, int column) const {
  if (row < 0 || row >= rows_.size()) return {};
  const QStringList& r = rows_[row];
  return column >= 0 && column < r.size() ? r[column] : QString();
}

QVariant RowsModel::Key(int row) const { return row >= 0 && row < keys_.size() ? keys_[row] : QVariant(); }

ReportList::ReportList(const QString& objectName, const std::vector<ColumnSpec>& columns, QWidget* parent)
    : QTreeView(parent) {
  setObjectName(objectName);
  QStringList titles;
  bool anyTitle = false;
  for (const ColumnSpec& c : columns) {
    titles.append(QString::fromUtf8(c.title));
    anyTitle = anyTitle || *c.title != '\0';
  }
  rows_ = new RowsModel(titles, this);
  setModel(rows_);
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setUniformRowHeights(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setAlternatingRowColors(false);
  header()->setStretchLastSection(false);
  header()->setSectionsMovable(false);
  header()->setVisible(anyTitle);
  int i = 0;
  for (const ColumnSpec& c : columns) header()->resizeSection(i++, c.width);
}

int ReportList::SelectedRow() const {
  QModelIndex current = currentIndex();
  if (!current.isValid() || !selectionModel()->isRowSelected(current.row(), {})) return -1;
  return current.row();
}

QList<int> ReportList::ColumnWidths() const {
  QList<int> widths;
  for (int i = 0; i < rows_->columnCount(); ++i) widths.append(header()->sectionSize(i));
  return widths;
}

}  // namespace nw::ui
