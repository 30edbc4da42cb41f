using System;
using Engine;

// A short scripted tour for a run without a window: when SAMPLE_TOUR names a folder, the road's stages are saved there
// as pictures as they are reached, and the run ends a little after the map is on screen.
public class Tour {
    const int FramesOnMap = 40;

    readonly string folder;
    Road.Stage seen = (Road.Stage)(-1);
    int shots;
    int frameOnMap = -1;
    bool sawDownload;

    Tour(string folder) {
        this.folder = folder;
    }

    public static Tour FromEnvironment() {
        string folder = Environment.GetEnvironmentVariable("SAMPLE_TOUR");
        return string.IsNullOrEmpty(folder) ? null : new Tour(folder);
    }

    public void Update(Road road) {
        if (road.stage != seen) {
            seen = road.stage;
            Save(seen.ToString().ToLowerInvariant());
        }
        if (road.stage == Road.Stage.Update && !sawDownload && Time.FrameCount > 2) {
            sawDownload = true;
            Save("download");
        }
        if (road.stage == Road.Stage.Playing) {
            if (frameOnMap < 0) frameOnMap = Time.FrameCount;
            if (Time.FrameCount == frameOnMap + 5) Save("map");
            if (Time.FrameCount >= frameOnMap + FramesOnMap) {
                Save("end");
                Log.Info("sample: the tour is over");
                Application.Quit();
            }
        }
        if (road.stage == Road.Stage.Failed) Application.Quit();
    }

    // The picture is of the frame drawn last, so each shows the stage as it was a frame ago.
    void Save(string name) {
        ++shots;
        string path = folder + "/" + shots.ToString("D2") + "-" + name + ".png";
        Driver.SaveFrame(path);
        Log.Info("sample: tour picture " + path);
    }
}
