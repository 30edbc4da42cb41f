using System;
using Engine;

// What a template put in the collection fields of native components, as scripts read it on the original and a clone.
static class CollectionFields {
    static void Read(SceneObject root) {
        Report("original", root);
        SceneObject clone = Template.Clone(root);
        Report("clone", clone);

        var templates = root.FindComponent<CSGOTemplateManager>().templateDic;
        var copied = clone.FindComponent<CSGOTemplateManager>().templateDic;
        SceneObject child = clone.GetTransform().Find("Child").Owner;
        Test.Report("own " + !ReferenceEquals(templates, copied) + " remapped " + ReferenceEquals(copied[5], child));
    }

    static void Report(string name, SceneObject root) {
        UIMapSpriteData sprite;
        bool found = root.FindComponent<UIMapAtlas>().GetSprite(7, out sprite);
        var names = root.FindComponent<CSSpriteFrame>().mCurrentNames;
        var templates = root.FindComponent<CSGOTemplateManager>().templateDic;
        Test.Report(name + " sprite " + found + " " + sprite.x + "," + sprite.width + " names " + string.Join(",", names)
                    + " templates " + templates.Count + " " + templates[5].Name);
    }

    // A script fills a dictionary field; the registry reads it in slot order.
    static void Fill(ShenLuTableManager manager) {
        var lists = new Engine.Dictionary<int, Engine.List<int>>();
        var first = new Engine.List<int>();
        first.Add(4);
        first.Add(5);
        lists[9] = first;
        lists[2] = new Engine.List<int>();
        manager.ShenLuDic = lists;
    }

    // A mesh's lists are stored span properties, which a template sets.
    static void ReadMesh(SceneObject root) {
        Mesh mesh = root.FindComponent<MeshHolder>().SharedMesh;
        Test.Report("mesh " + mesh.Positions.Length + " " + mesh.Positions[2].y + " " + string.Join(",", mesh.Indices)
                    + " uvs " + mesh.Uvs.Length);
    }
}
