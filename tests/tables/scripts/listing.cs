using System.Collections.Generic;

// How the table scripts write a collection in a report: its elements joined by commas, or "null" for none.
static class Listing {
    public static string Ids<T>(IEnumerable<T> values) { return values == null ? "null" : string.Join(",", values); }
}
