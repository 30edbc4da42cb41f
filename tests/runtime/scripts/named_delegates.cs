using System;
using System.Reflection;
using Engine;

// Callbacks written with the client's own delegate types, as the game's scripts name them.
static class NamedDelegates {
    static string Shape(Type type) { return Shape(type, type.FullName); }

    static string Shape(Type type, string name) {
        MethodInfo invoke = type.GetMethod("Invoke");
        string text = name + "(";
        ParameterInfo[] parameters = invoke.GetParameters();
        for (int index = 0; index < parameters.Length; ++index) {
            text += (index > 0 ? ", " : "") + parameters[index].ParameterType.Name + " " + parameters[index].Name;
        }
        return text + ") " + invoke.ReturnType.Name;
    }

    static void Shapes() {
        Type[] types = {
            typeof(QuDaoInterface.LoginSucHandler), typeof(QuDaoInterface.LoginMultiSucHandler),
            typeof(QuDaoInterface.LoginServerSuc), typeof(QuDaoInterface.delMovingFile),
            typeof(QuDaoInterface.delDownloadingAPK), typeof(QuDaoInterface.delCopySuccess), typeof(YvVoiceMgr.CallBack),
            typeof(ItemMove.OnReachToTarget), typeof(CSDataBase.OnLoadedCallBack), typeof(CSValueTween.OnUpdateCallBack),
            typeof(BagWrapContent.OnInitializeItem), typeof(EnhancelScrollView.OnInitializeItem),
            typeof(TableLoaderMain.OnLoadAllTable),
        };
        foreach (Type type in types) Test.Report(Shape(type));
        Type loaded = typeof(CSEventDelegate<CSResource>.OnLoaded);
        Test.Report(Shape(loaded, loaded.DeclaringType.Name + "." + loaded.Name));
    }

    // A generic class's own delegate type, of its type argument.
    static void Generic() {
        var callbacks = new CSEventDelegate<CSResource>();
        CSEventDelegate<CSResource>.OnLoaded heard = resource => Test.Report("heard " + (resource == null));
        callbacks.AddFrontCallBack(heard);
        callbacks += heard;
        callbacks -= heard;
        callbacks.CallBack(null);
        Test.Report("count " + callbacks.Count);
    }

    static QuDaoInterface.delCopySuccess copied = size => Test.Report("copied " + size);

    static void OnMoving(float percent) { Test.Report("moving " + percent); }

    // Fields of the channel take a lambda, a method and a delegate kept in a variable of the type, and give it back.
    static void Channel() {
        QuDaoInterface channel = QuDaoInterface.Instance;
        channel.OnCopySuc = copied;
        channel.OnMovingFile = OnMoving;
        channel.OnMultiLoginSuc = info => Test.Report("login " + info.userId);
        Test.Report("same " + (channel.OnCopySuc == copied) + " " + channel.OnMovingFile.GetType().Name);
    }

    // A callback that native code set reaches the script as the field's own type.
    static void CallNativeLogin() {
        QuDaoInterface.LoginSucHandler native = QuDaoInterface.Instance.OnLoginSuc;
        var result = new LoginResult();
        result.code = 3;
        native(result);
        Test.Report("native " + native.GetType().Name + " equal " + native.Equals(QuDaoInterface.Instance.OnLoginSuc));
    }

    static int loadedByMethod;
    static void OnLoaded() { ++loadedByMethod; }

    // Events of a named type add and remove handlers; an equal delegate removes one.
    static void Tables() {
        TableLoaderMain loader = TableLoaderMain.Instance;
        TableLoaderMain.OnLoadAllTable byMethod = OnLoaded;
        loader.onLoadAllTable += byMethod;
        loader.onLoadAllTable += () => Test.Report("all loaded, by method " + loadedByMethod);
        loader.onLoadAllTable -= OnLoaded;
    }

    // A component's arrival callback, and a tween's update callback given to its start.
    static void Movers() {
        var item = new SceneObject("item");
        ItemMove move = item.AttachComponent<ItemMove>();
        move.CurPos = new Vector3(2, 3, 0);
        move.GoalPos = new Vector3(2, 3, 0);
        ItemMove.OnReachToTarget arrived = () => Test.Report("arrived");
        move.onReachToTarget = arrived;
        Test.Report("kept " + (move.onReachToTarget == arrived));

        CSValueTween.OnUpdateCallBack report = (it, value) => Test.Report("tween " + value + " " + (it != null));
        CSValueTween.Begin(new SceneObject("tweened"), 0, 1, 5, report);
    }

    static void Gone() { Test.Report("item move gone " + (SceneObject.Find("item").FindComponent<ItemMove>() == null)); }
}

// What the channel's records and the timer's kinds are before anything fills them.
static class PlainValues {
    static void Records() {
        var data = new AppData();
        Test.Report("null " + (data.appName == null) + (data.packageName == null) + (data.appVersionName == null) +
                    (data.appVersionCode == null) + (data.channelId == null));
        data.DeserializeJson("{\"appVersionName\":\"2.1.0\",\"channelId\":\"\"}");
        Test.Report("taken " + data.appVersionName + " [" + data.channelId + "] " + (data.appName == null));
        data.DeserializeJson("[1]");
        Test.Report("kept " + data.appVersionName);
        Test.Report("timer kinds " + TimerType.ONCE + " " + TimerType.LOOP);
    }
}
