// Checks the lists of this folder against the core assembly by reflection: every class and member that scripts are
// meant to reach must be there, public, and readable, writable or static where a line says so.
//
// usage: mono check_surface.exe ASSEMBLY FOLDER
//
// A line is `TYPE`, or `TYPE MEMBER` followed by any of `r`, `w`, `rw` and `static`. TYPE is the reflection name
// (`Namespace.Name`, `Name`2` for generics, `Outer+Inner` for nested types). Each missing or wrong line is printed as
// `missing: TYPE MEMBER` (or `not readable:`, `not writable:`, `not static:`) with its file and line; malformed or
// unsorted lines are printed as `bad line:`. Any of these fails the check.

using System;
using System.Collections.Generic;
using System.IO;
using System.Linq;
using System.Reflection;

static class CheckSurface {
    const BindingFlags Everything = BindingFlags.Public | BindingFlags.Instance | BindingFlags.Static
        | BindingFlags.FlattenHierarchy;

    static int types;
    static int members;
    static readonly List<string> faults = new List<string>();

    static int Main(string[] args) {
        if (args.Length != 2) {
            Console.Error.WriteLine("usage: check_surface.exe ASSEMBLY FOLDER");
            return 2;
        }
        Assembly assembly;
        try {
            assembly = Assembly.LoadFrom(args[0]);
        } catch (Exception e) {
            Console.Error.WriteLine("cannot load " + args[0] + ": " + e.Message);
            return 2;
        }
        // The folder's build file is no list.
        var files = Directory.GetFiles(args[1], "*.txt")
                        .Where(f => Path.GetFileName(f) != "CMakeLists.txt")
                        .OrderBy(f => f, StringComparer.Ordinal)
                        .ToArray();
        if (files.Length == 0) {
            Console.Error.WriteLine("no lists in " + args[1]);
            return 2;
        }
        foreach (var file in files)
            CheckFile(assembly, file);
        foreach (var fault in faults)
            Console.WriteLine(fault);
        Console.WriteLine("{0} files, {1} types, {2} members; {3} faults", files.Length, types, members, faults.Count);
        return faults.Count == 0 ? 0 : 1;
    }

    static void CheckFile(Assembly assembly, string file) {
        string name = Path.GetFileName(file);
        string[] lines = File.ReadAllLines(file);
        string previous = null;
        for (int i = 0; i < lines.Length; ++i) {
            string line = lines[i].Trim();
            if (line.Length == 0 || line[0] == '#')
                continue;
            string where = " [" + name + ":" + (i + 1) + "]";
            string[] fields = line.Split(' ');
            if (fields.Any(f => f.Length == 0)) {
                faults.Add("bad line: " + line + " (fields are separated by single spaces)" + where);
                continue;
            }
            string key = fields.Length == 1 ? fields[0] : fields[0] + " " + fields[1];
            if (previous != null && Compare(previous, key) > 0)
                faults.Add("bad line: " + line + " (not sorted after " + previous + ")" + where);
            previous = key;
            CheckLine(assembly, fields, line, where);
        }
    }

    // Sorted by TYPE, then MEMBER, ordinally.
    static int Compare(string a, string b) {
        string[] x = a.Split(' '), y = b.Split(' ');
        int byType = string.CompareOrdinal(x[0], y[0]);
        if (byType != 0)
            return byType;
        return string.CompareOrdinal(x.Length > 1 ? x[1] : "", y.Length > 1 ? y[1] : "");
    }

    static void CheckLine(Assembly assembly, string[] fields, string line, string where) {
        bool read = false, write = false, isStatic = false;
        foreach (string flag in fields.Skip(2)) {
            switch (flag) {
            case "r": read = true; break;
            case "w": write = true; break;
            case "rw": read = write = true; break;
            case "static": isStatic = true; break;
            default:
                faults.Add("bad line: " + line + " (unknown flag " + flag + ")" + where);
                return;
            }
        }
        Type type = Resolve(assembly, fields[0]);
        if (fields.Length == 1) {
            ++types;
            if (type == null || !type.IsPublic && !type.IsNestedPublic)
                faults.Add("missing: " + fields[0] + where);
            return;
        }
        ++members;
        string subject = fields[0] + " " + fields[1];
        MemberInfo[] found = type == null ? new MemberInfo[0] : Find(type, fields[1]);
        if (found.Length == 0) {
            faults.Add("missing: " + subject + where);
            return;
        }
        if ((read || write) && !found.Any(m => m is FieldInfo || m is PropertyInfo)) {
            faults.Add("not a field or property: " + subject + where);
            return;
        }
        if (read && !found.Any(CanRead))
            faults.Add("not readable: " + subject + where);
        if (write && !found.Any(CanWrite))
            faults.Add("not writable: " + subject + where);
        if (isStatic && !found.Any(IsStatic))
            faults.Add("not static: " + subject + where);
    }

    // The type a script names: `Outer+Inner` also finds a class nested in a base of Outer, as C# does.
    static Type Resolve(Assembly assembly, string name) {
        string[] parts = name.Split('+');
        Type type = assembly.GetType(parts[0], false);
        for (int i = 1; i < parts.Length && type != null; ++i)
            type = NestedIn(type, parts[i]);
        return type;
    }

    static Type NestedIn(Type type, string name) {
        for (Type at = type; at != null; at = at.BaseType) {
            Type nested = at.GetNestedType(name, BindingFlags.Public);
            if (nested != null)
                return nested;
        }
        return null;
    }

    // The public members of that name, those of base classes (nested classes too, which reflection does not inherit
    // but C# finds) and, for an interface, of its base interfaces too.
    static MemberInfo[] Find(Type type, string member) {
        if (member == ".ctor")
            return type.GetConstructors(BindingFlags.Public | BindingFlags.Instance);
        var found = new List<MemberInfo>(type.GetMember(member, Everything));
        if (found.Count == 0 && NestedIn(type, member) != null)
            found.Add(NestedIn(type, member));
        if (type.IsInterface)
            foreach (Type face in type.GetInterfaces())
                found.AddRange(face.GetMember(member, Everything));
        return found.ToArray();
    }

    static bool CanRead(MemberInfo member) {
        if (member is FieldInfo)
            return true;
        var property = member as PropertyInfo;
        return property != null && property.GetGetMethod() != null;
    }

    static bool CanWrite(MemberInfo member) {
        var field = member as FieldInfo;
        if (field != null)
            return !field.IsInitOnly && !field.IsLiteral;
        var property = member as PropertyInfo;
        return property != null && property.GetSetMethod() != null;
    }

    static bool IsStatic(MemberInfo member) {
        var field = member as FieldInfo;
        if (field != null)
            return field.IsStatic;
        var method = member as MethodBase;
        if (method != null)
            return method.IsStatic;
        var property = member as PropertyInfo;
        if (property != null)
            return property.GetAccessors().Any(a => a.IsStatic);
        var e = member as EventInfo;
        if (e != null)
            return e.GetAddMethod().IsStatic;
        var nested = member as Type;
        return nested != null; // a nested type belongs to its class, not to an instance
    }
}
