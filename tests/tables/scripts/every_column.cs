using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.Reflection;

// Reads the first row of each table named in QV_TABLES, every column by its name: through its manager, or where it
// has none, through its file message's parser from the file in QV_TABLE_FOLDER.
static class EveryColumn {
    static void Read() {
        foreach (string table in Environment.GetEnvironmentVariable("QV_TABLES").Split(' ')) {
            Type manager = ManagerOf(table);
            Test.Report(table + " " + Columns(manager != null ? FirstIndexed(manager) : FirstParsed(table), true));
        }
    }

    // The manager whose file message is the table's; null if there is none.
    static Type ManagerOf(string table) {
        foreach (Type type in typeof(TableControl).Assembly.GetTypes()) {
            PropertyInfo file = type.GetProperty("array");
            if (file != null && file.PropertyType.FullName == "TABLE." + table + "ARRAY") return type;
        }
        return null;
    }

    static object FirstIndexed(Type manager) {
        object instance = manager.GetProperty("Instance").GetValue(null, null);
        IEnumerator rows = ((IEnumerable)manager.GetProperty("Dic").GetValue(instance, null)).GetEnumerator();
        rows.MoveNext();
        return rows.Current.GetType().GetProperty("Value").GetValue(rows.Current, null);
    }

    static object FirstParsed(string table) {
        Type file = typeof(TableControl).Assembly.GetType("TABLE." + table + "ARRAY", true);
        var parser = (MessageParser)file.GetProperty("Parser").GetValue(null, null);
        string path = Environment.GetEnvironmentVariable("QV_TABLE_FOLDER") + "/" + table.ToLowerInvariant() + ".bytes";
        object parsed = parser.ParseFrom(System.IO.File.ReadAllBytes(path));
        IEnumerator rows = ((IEnumerable)file.GetProperty("rows").GetValue(parsed, null)).GetEnumerator();
        rows.MoveNext();
        return rows.Current;
    }

    // "name=value;" by name. A row's columns are the properties that can be set; its packed parts are read-only.
    static string Columns(object message, bool row) {
        var columns = new SortedDictionary<string, string>(StringComparer.Ordinal);
        foreach (PropertyInfo column in message.GetType().GetProperties(BindingFlags.Public | BindingFlags.Instance |
                                                                          BindingFlags.DeclaredOnly)) {
            if (row && !column.CanWrite) continue;
            columns[column.Name] = Shown(column.GetValue(message, null));
        }
        var text = "";
        foreach (KeyValuePair<string, string> column in columns) text += column.Key + "=" + column.Value + ";";
        return text;
    }

    static string Shown(object value) {
        if (value == null) return "null";
        if (value is string) return (string)value;
        if (value is IFormattable) return ((IFormattable)value).ToString(null, CultureInfo.InvariantCulture);
        if (value is IEnumerable) {
            var elements = new List<string>();
            foreach (object element in (IEnumerable)value) elements.Add(Shown(element));
            return string.Join(",", elements);
        }
        return "{" + Columns(value, false) + "}";
    }
}
