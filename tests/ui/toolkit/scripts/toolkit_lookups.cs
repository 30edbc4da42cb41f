using System;
using Engine;

class Marker : Component {}

// What an interface script finds below a cloned row through the toolkit's look-ups.
static class ToolkitLookups {
    static void Main() {
        var row = new SceneObject("row");
        var icon = new SceneObject("icon");
        icon.GetTransform().SetParent(row.GetTransform(), false);
        var count = new SceneObject("count");
        count.GetTransform().SetParent(icon.GetTransform(), false);
        Transform at = row.GetTransform();

        Test.Report("transform " + ReferenceEquals(QVTools.GetObject<Transform>(at, "icon/count"), count.GetTransform()));
        Test.Report("object " + ReferenceEquals(QVTools.GetObject<SceneObject>(at, "icon"), icon) + " " +
                    ReferenceEquals(QVTools.GetObject<SceneObject>(at), row));
        Test.Report("absent " + (QVTools.GetObject<Widgets.Label>(at, "icon/count") == null) + " " +
                    (QVTools.GetObject<Transform>(at, "nowhere") == null) + " " +
                    (QVTools.GetObject<Transform>(null, "icon") == null));

        Widgets.Label label = QVTools.GetEnsure<Widgets.Label>(at, "icon/count");
        Test.Report("label " + (label != null) + " " +
                    ReferenceEquals(QVTools.GetEnsure<Widgets.Label>(at, "icon/count"), label) + " " +
                    ReferenceEquals(QVTools.GetObject<Widgets.Label>(at, "icon/count"), label));

        Marker marker = QVTools.GetEnsure<Marker>(at);
        Test.Report("script component " + (marker != null) + " " + ReferenceEquals(row.FindComponent<Marker>(), marker) +
                    " " + ReferenceEquals(QVTools.GetObject<Marker>(at), marker));
        Test.Report("nothing added " + (QVTools.GetEnsure<Marker>(at, "nowhere") == null) + " " +
                    (icon.FindComponent<Marker>() == null));
    }
}
