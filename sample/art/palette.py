"""The colours of the sample's art, in one place so that every sheet agrees.

Warm light from the top left; shadows lean to blue-violet, highlights to yellow, and outlines are a dark tone of the
colour they surround rather than black, which keeps edges soft at 1:1 scale.
"""

OUTLINE = (38, 30, 44)

GRASS = [(58, 112, 52), (84, 142, 62), (118, 170, 78)]
MEADOW = [(70, 128, 60), (98, 156, 70), (136, 182, 88)]
TUFT_DARK = (46, 92, 48)
TUFT_LIGHT = (150, 196, 96)
FLOWERS = [(250, 244, 226), (255, 214, 92), (240, 142, 170), (170, 160, 240)]

SAND = [(196, 168, 116), (222, 196, 142), (240, 220, 170)]
DIRT = [(122, 90, 60), (150, 114, 76), (176, 140, 96)]
PEBBLE = (110, 96, 86)

WATER_DEEP = (34, 76, 128)
WATER_SHALLOW = (66, 142, 176)
WATER_SHORE = (120, 196, 200)
FOAM = (236, 248, 244)
RIPPLE = (160, 214, 230)

ROCK_GROUND = [(92, 88, 80), (116, 110, 96), (138, 132, 114)]
ROCK = {"dark": (72, 70, 80), "base": (124, 122, 128), "light": (176, 174, 172), "outline": (40, 38, 48)}
WALL_TOP = {"dark": (132, 126, 118), "base": (168, 160, 146), "light": (198, 190, 172)}
WALL_FACE = {"dark": (84, 76, 80), "base": (116, 106, 104), "light": (138, 128, 122), "mortar": (58, 52, 60)}
SHADOW = (20, 24, 48)
LEAVES = {"dark": (34, 88, 52), "base": (60, 128, 62), "light": (126, 186, 92), "outline": (22, 46, 36)}
BARK = {"dark": (70, 46, 34), "base": (112, 76, 50), "light": (150, 110, 74), "outline": (40, 28, 26)}

SKIN = {"dark": (196, 128, 104), "base": (238, 184, 150), "light": (252, 216, 186)}
TUNIC = {"dark": (40, 70, 124), "base": (62, 104, 170), "light": (108, 150, 212)}
PANTS = {"dark": (58, 46, 50), "base": (86, 70, 70), "light": (120, 100, 96)}
BOOTS = {"dark": (62, 40, 30), "base": (98, 64, 44), "light": (136, 94, 64)}
BELT = {"dark": (88, 54, 30), "base": (140, 92, 48), "light": (204, 160, 78)}
HAIR = {"dark": (122, 58, 30), "base": (178, 92, 42), "light": (226, 146, 74)}
STEEL = {"dark": (104, 116, 138), "base": (182, 194, 210), "light": (240, 246, 252)}
HILT = {"dark": (96, 60, 26), "base": (168, 112, 46), "light": (232, 186, 92)}
EYE = (34, 30, 46)

SLIME = {"dark": (118, 58, 140), "base": (178, 104, 200), "light": (240, 200, 246), "outline": (54, 24, 70)}

UI_WOOD = {"dark": (70, 44, 34), "base": (116, 76, 52), "light": (164, 116, 78)}
UI_PAPER = {"dark": (200, 176, 136), "base": (236, 218, 180), "light": (250, 240, 214)}
UI_GOLD = {"dark": (150, 104, 38), "base": (214, 168, 70), "light": (250, 224, 140)}
UI_INK = (52, 36, 30)
UI_BAR = {"dark": (60, 140, 70), "base": (100, 196, 96), "light": (190, 240, 150)}
UI_NIGHT = [(22, 30, 58), (54, 74, 118), (132, 150, 184)]
