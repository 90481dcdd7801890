<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="az_AZ">
<context>
    <name>QAbstractFileIconProvider</name>
    <message>
        <source>Drive</source>
        <translation>Disk</translation>
    </message>
    <message>
        <source>Folder</source>
        <comment>All other platforms</comment>
        <translation>Qovluq</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Naməlum</translation>
    </message>
</context>
<context>
    <name>QCommandLineParser</name>
    <message>
        <source>Usage: %1</source>
        <translation>İstifadə: %1</translation>
    </message>
    <message>
        <source>[options]</source>
        <translation>[seçimlər]</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Seçimlər:</translation>
    </message>
    <message>
        <source>Arguments:</source>
        <translation>Arqumentlər:</translation>
    </message>
    <message>
        <source>Unknown option '%1'.</source>
        <translation>naməlum seçim '%1'</translation>
    </message>
    <message>
        <source>Unknown options: %1.</source>
        <translation>naməlum seçimlər: %1</translation>
    </message>
    <message>
        <source>Missing value after '%1'.</source>
        <translation>'%1' seçiminin qiyməti verilməyib</translation>
    </message>
    <message>
        <source>Unexpected value after '%1'.</source>
        <translation>'%1' seçimi qiymət qəbul etmir</translation>
    </message>
</context>
<context>
    <name>QCupsJobWidget</name>
    <message>
        <source>Banner Pages</source>
        <translation>Titul səhifələri</translation>
    </message>
    <message>
        <source>Billing information:</source>
        <translation>Hesab məlumatı:</translation>
    </message>
    <message>
        <source>Classified</source>
        <comment>CUPS Banner page</comment>
        <translation>Məxfi</translation>
    </message>
    <message>
        <source>Confidential</source>
        <comment>CUPS Banner page</comment>
        <translation>Qulluq üçün</translation>
    </message>
    <message>
        <source>Day (06:00 to 17:59)</source>
        <translation>Gündüz (06:00 - 17:59)</translation>
    </message>
    <message>
        <source>End:</source>
        <comment>Banner page at end</comment>
        <translation>Sonda:</translation>
    </message>
    <message>
        <source>Hold Indefinitely</source>
        <translation>Gözlət</translation>
    </message>
    <message>
        <source>Job</source>
        <translation>Tapşırıq</translation>
    </message>
    <message>
        <source>Job Control</source>
        <translation>Tapşırığın idarəsi</translation>
    </message>
    <message>
        <source>Job priority:</source>
        <translation>Tapşırığın önəmi:</translation>
    </message>
    <message>
        <source>Night (18:00 to 05:59)</source>
        <translation>Gecə (18:00 - 05:59)</translation>
    </message>
    <message>
        <source>None</source>
        <comment>CUPS Banner page</comment>
        <translation>Yoxdur</translation>
    </message>
    <message>
        <source>Print Immediately</source>
        <translation>Dərhal çap et</translation>
    </message>
    <message>
        <source>Scheduled printing:</source>
        <translation>Çap vaxtı:</translation>
    </message>
    <message>
        <source>Second Shift (16:00 to 23:59)</source>
        <translation>İkinci növbə (16:00 - 23:59)</translation>
    </message>
    <message>
        <source>Secret</source>
        <comment>CUPS Banner page</comment>
        <translation>Gizli</translation>
    </message>
    <message>
        <source>Specific Time</source>
        <translation>Göstərilən vaxt</translation>
    </message>
    <message>
        <source>Standard</source>
        <comment>CUPS Banner page</comment>
        <translation>Adi</translation>
    </message>
    <message>
        <source>Start:</source>
        <comment>Banner page at start</comment>
        <translation>Əvvəldə:</translation>
    </message>
    <message>
        <source>Third Shift (00:00 to 07:59)</source>
        <translation>Üçüncü növbə (00:00 - 07:59)</translation>
    </message>
    <message>
        <source>Top Secret</source>
        <comment>CUPS Banner page</comment>
        <translation>Tam gizli</translation>
    </message>
    <message>
        <source>Unclassified</source>
        <comment>CUPS Banner page</comment>
        <translation>Məxfi deyil</translation>
    </message>
    <message>
        <source>Weekend (Saturday to Sunday)</source>
        <translation>Həftə sonu (şənbə - bazar)</translation>
    </message>
</context>
<context>
    <name>QDialogButtonBox</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>QFileDialog</name>
    <message>
        <source>%1
Directory not found.
Please verify the correct directory name was given.</source>
        <translation>%1
Qovluq tapılmadı.
Qovluğun adını yoxlayın.</translation>
    </message>
    <message>
        <source>%1
File not found.
Please verify the correct file name was given.</source>
        <translation>%1
Fayl tapılmadı.
Faylın adını yoxlayın.</translation>
    </message>
    <message>
        <source>%1 File</source>
        <translation>%1 faylı</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 artıq var.
Yerinə yazılsın?</translation>
    </message>
    <message>
        <source>&amp;Choose</source>
        <translation>&amp;Seç</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Sil</translation>
    </message>
    <message>
        <source>&amp;New Folder</source>
        <translation>&amp;Yeni qovluq</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Aç</translation>
    </message>
    <message>
        <source>&amp;Rename</source>
        <translation>&amp;Adını dəyiş</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Saxla</translation>
    </message>
    <message>
        <source>'%1' is write protected.
Do you want to delete it anyway?</source>
        <translation>'%1' yazılmaqdan qorunur.
Yenə də silinsin?</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Bütün fayllar (*)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Bütün fayllar (*)</translation>
    </message>
    <message>
        <source>Alt+Left</source>
        <translation>Alt+Left</translation>
    </message>
    <message>
        <source>Alt+Right</source>
        <translation>Alt+Right</translation>
    </message>
    <message>
        <source>Alt+Up</source>
        <translation>Alt+Up</translation>
    </message>
    <message>
        <source>Are you sure you want to delete '%1'?</source>
        <translation>'%1' silinsin?</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Geri</translation>
    </message>
    <message>
        <source>Change to detail view mode</source>
        <translation>Cədvəl kimi göstər</translation>
    </message>
    <message>
        <source>Change to list view mode</source>
        <translation>Siyahı kimi göstər</translation>
    </message>
    <message>
        <source>Could not delete directory.</source>
        <translation>Qovluğu silmək olmadı.</translation>
    </message>
    <message>
        <source>Create New Folder</source>
        <translation>Yeni qovluq yarat</translation>
    </message>
    <message>
        <source>Create a New Folder</source>
        <translation>Yeni qovluq yarat</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Sil</translation>
    </message>
    <message>
        <source>Detail View</source>
        <translation>Cədvəl</translation>
    </message>
    <message>
        <source>Directories</source>
        <translation>Qovluqlar</translation>
    </message>
    <message>
        <source>Directory:</source>
        <translation>Qovluq:</translation>
    </message>
    <message>
        <source>Drive</source>
        <translation>Disk</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fayl</translation>
    </message>
    <message>
        <source>File &amp;name:</source>
        <translation>Faylın &amp;adı:</translation>
    </message>
    <message>
        <source>File Folder</source>
        <translation>Fayl qovluğu</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Fayllar</translation>
    </message>
    <message>
        <source>Files of type:</source>
        <translation>Faylın növü:</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Qovluq</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>İrəli</translation>
    </message>
    <message>
        <source>Go back</source>
        <translation>Geri qayıt</translation>
    </message>
    <message>
        <source>Go forward</source>
        <translation>İrəli get</translation>
    </message>
    <message>
        <source>Go to the parent directory</source>
        <translation>Üst qovluğa keç</translation>
    </message>
    <message>
        <source>List View</source>
        <translation>Siyahı</translation>
    </message>
    <message>
        <source>List of places and bookmarks</source>
        <translation>Yerlər və əlfəcinlər</translation>
    </message>
    <message>
        <source>Look in:</source>
        <translation>Qovluq:</translation>
    </message>
    <message>
        <source>My Computer</source>
        <translation>Kompüter</translation>
    </message>
    <message>
        <source>New Folder</source>
        <translation>Yeni qovluq</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Aç</translation>
    </message>
    <message>
        <source>Parent Directory</source>
        <translation>Üst qovluq</translation>
    </message>
    <message>
        <source>Recent Places</source>
        <translation>Son yerlər</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Çıxart</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Belə saxla</translation>
    </message>
    <message>
        <source>Show </source>
        <translation>Göstər: </translation>
    </message>
    <message>
        <source>Show &amp;hidden files</source>
        <translation>&amp;Gizli faylları göstər</translation>
    </message>
    <message>
        <source>Sidebar</source>
        <translation>Yan panel</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Naməlum</translation>
    </message>
</context>
<context>
    <name>QFileSystemModel</name>
    <message>
        <source>&lt;b&gt;The name &quot;%1&quot; cannot be used.&lt;/b&gt;&lt;p&gt;Try using another name, with fewer characters or no punctuation marks.</source>
        <translation>&lt;b&gt;&quot;%1&quot; adı işlənə bilməz.&lt;/b&gt;&lt;p&gt;Daha qısa və ya durğu işarəsiz başqa ad seçin.</translation>
    </message>
    <message>
        <source>Computer</source>
        <translation>Kompüter</translation>
    </message>
    <message>
        <source>Date Modified</source>
        <translation>Dəyişmə tarixi</translation>
    </message>
    <message>
        <source>Invalid filename</source>
        <translation>Yararsız fayl adı</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Növ</translation>
    </message>
    <message>
        <source>My Computer</source>
        <translation>Kompüter</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Ad</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Ölçü</translation>
    </message>
    <message>
        <source>Type</source>
        <comment>All other platforms</comment>
        <translation>Növ</translation>
    </message>
</context>
<context>
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <translation>LTR</translation>
    </message>
</context>
<context>
    <name>QIODevice</name>
    <message>
        <source>No space left on device</source>
        <translation>Diskdə boş yer qalmayıb</translation>
    </message>
    <message>
        <source>No such file or directory</source>
        <translation>Belə fayl və ya qovluq yoxdur</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>İcazə yoxdur</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>Həddən çox fayl açıqdır</translation>
    </message>
</context>
<context>
    <name>QLineEdit</name>
    <message>
        <source>&amp;Copy</source>
        <translation>Kö&amp;çür</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Yapışdır</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Təkrarla</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Geri al</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Kəs</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Sil</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Hamısını seç</translation>
    </message>
</context>
<context>
    <name>QMessageBox</name>
    <message>
        <source>Hide Details...</source>
        <translation>Ətraflını gizlət...</translation>
    </message>
    <message>
        <source>Show Details...</source>
        <translation>Ətraflı...</translation>
    </message>
</context>
<context>
    <name>QPageSetupWidget</name>
    <message>
        <source>Cicero (CC)</source>
        <translation>Siser (CC)</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>İstəyə görə</translation>
    </message>
    <message>
        <source>Didot (DD)</source>
        <translation>Dido (DD)</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Forma</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Hündürlük:</translation>
    </message>
    <message>
        <source>Inches (in)</source>
        <translation>Düym (in)</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>Albom</translation>
    </message>
    <message>
        <source>Margins</source>
        <translation>Kənar boşluqlar</translation>
    </message>
    <message>
        <source>Millimeters (mm)</source>
        <translation>Millimetr (mm)</translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation>Səhifənin vəziyyəti</translation>
    </message>
    <message>
        <source>Page Layout</source>
        <translation>Səhifələrin düzülüşü</translation>
    </message>
    <message>
        <source>Page order:</source>
        <translation>Səhifələrin sırası:</translation>
    </message>
    <message>
        <source>Page size:</source>
        <translation>Səhifənin ölçüsü:</translation>
    </message>
    <message>
        <source>Pages per sheet:</source>
        <translation>Vərəqdə səhifə sayı:</translation>
    </message>
    <message>
        <source>Paper</source>
        <translation>Kağız</translation>
    </message>
    <message>
        <source>Paper source:</source>
        <translation>Kağız mənbəyi:</translation>
    </message>
    <message>
        <source>Pica (P̸)</source>
        <translation>Pika (P̸)</translation>
    </message>
    <message>
        <source>Points (pt)</source>
        <translation>Punkt (pt)</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Kitab</translation>
    </message>
    <message>
        <source>Reverse landscape</source>
        <translation>Tərs albom</translation>
    </message>
    <message>
        <source>Reverse portrait</source>
        <translation>Tərs kitab</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>En:</translation>
    </message>
    <message>
        <source>bottom margin</source>
        <translation>aşağı boşluq</translation>
    </message>
    <message>
        <source>left margin</source>
        <translation>sol boşluq</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>mm</translation>
    </message>
    <message>
        <source>right margin</source>
        <translation>sağ boşluq</translation>
    </message>
    <message>
        <source>top margin</source>
        <translation>yuxarı boşluq</translation>
    </message>
</context>
<context>
    <name>QPageSize</name>
    <message>
        <source>%1 x %2 in</source>
        <translation>%1 x %2 düym</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>İstəyə görə</translation>
    </message>
    <message>
        <source>Double Postcard</source>
        <translation>İkiqat açıqca</translation>
    </message>
    <message>
        <source>Envelope B4</source>
        <translation>Zərf B4</translation>
    </message>
    <message>
        <source>Envelope B5</source>
        <translation>Zərf B5</translation>
    </message>
    <message>
        <source>Envelope B6</source>
        <translation>Zərf B6</translation>
    </message>
    <message>
        <source>Envelope C0</source>
        <translation>Zərf C0</translation>
    </message>
    <message>
        <source>Envelope C1</source>
        <translation>Zərf C1</translation>
    </message>
    <message>
        <source>Envelope C2</source>
        <translation>Zərf C2</translation>
    </message>
    <message>
        <source>Envelope C3</source>
        <translation>Zərf C3</translation>
    </message>
    <message>
        <source>Envelope C4</source>
        <translation>Zərf C4</translation>
    </message>
    <message>
        <source>Envelope C5</source>
        <translation>Zərf C5</translation>
    </message>
    <message>
        <source>Envelope C6</source>
        <translation>Zərf C6</translation>
    </message>
    <message>
        <source>Envelope C65</source>
        <translation>Zərf C65</translation>
    </message>
    <message>
        <source>Envelope C7</source>
        <translation>Zərf C7</translation>
    </message>
    <message>
        <source>Envelope Chou 3</source>
        <translation>Zərf Chou 3</translation>
    </message>
    <message>
        <source>Envelope Chou 4</source>
        <translation>Zərf Chou 4</translation>
    </message>
    <message>
        <source>Envelope DL</source>
        <translation>Zərf DL</translation>
    </message>
    <message>
        <source>Envelope Invite</source>
        <translation>Zərf Invite</translation>
    </message>
    <message>
        <source>Envelope Italian</source>
        <translation>Zərf Italian</translation>
    </message>
    <message>
        <source>Envelope Kaku 2</source>
        <translation>Zərf Kaku 2</translation>
    </message>
    <message>
        <source>Envelope Kaku 3</source>
        <translation>Zərf Kaku 3</translation>
    </message>
    <message>
        <source>Envelope Monarch</source>
        <translation>Zərf Monarch</translation>
    </message>
    <message>
        <source>Envelope PRC 1</source>
        <translation>Zərf PRC 1</translation>
    </message>
    <message>
        <source>Envelope PRC 10</source>
        <translation>Zərf PRC 10</translation>
    </message>
    <message>
        <source>Envelope PRC 2</source>
        <translation>Zərf PRC 2</translation>
    </message>
    <message>
        <source>Envelope PRC 3</source>
        <translation>Zərf PRC 3</translation>
    </message>
    <message>
        <source>Envelope PRC 4</source>
        <translation>Zərf PRC 4</translation>
    </message>
    <message>
        <source>Envelope PRC 5</source>
        <translation>Zərf PRC 5</translation>
    </message>
    <message>
        <source>Envelope PRC 6</source>
        <translation>Zərf PRC 6</translation>
    </message>
    <message>
        <source>Envelope PRC 7</source>
        <translation>Zərf PRC 7</translation>
    </message>
    <message>
        <source>Envelope PRC 8</source>
        <translation>Zərf PRC 8</translation>
    </message>
    <message>
        <source>Envelope PRC 9</source>
        <translation>Zərf PRC 9</translation>
    </message>
    <message>
        <source>Envelope Personal</source>
        <translation>Zərf Personal</translation>
    </message>
    <message>
        <source>Envelope US 10</source>
        <translation>Zərf US 10</translation>
    </message>
    <message>
        <source>Envelope US 11</source>
        <translation>Zərf US 11</translation>
    </message>
    <message>
        <source>Envelope US 12</source>
        <translation>Zərf US 12</translation>
    </message>
    <message>
        <source>Envelope US 14</source>
        <translation>Zərf US 14</translation>
    </message>
    <message>
        <source>Envelope US 9</source>
        <translation>Zərf US 9</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Not</translation>
    </message>
    <message>
        <source>Postcard</source>
        <translation>Açıqca</translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Xeyr</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Bəli</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Dayandır</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Tətbiq et</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>İmtina</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Bağla</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Saxlama</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Kömək</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Keç</translation>
    </message>
    <message>
        <source>N&amp;o to All</source>
        <translation>H&amp;amısına xeyr</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Aç</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Sıfırla</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>İlkin dəyərlər</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Təkrar et</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Saxla</translation>
    </message>
    <message>
        <source>Save All</source>
        <translation>Hamısını saxla</translation>
    </message>
    <message>
        <source>Yes to &amp;All</source>
        <translation>&amp;Hamısına bəli</translation>
    </message>
</context>
<context>
    <name>QPrintDialog</name>
    <message>
        <source>%1 already exists.
Do you want to overwrite it?</source>
        <translation>%1 artıq var.
Üzərinə yazılsın?</translation>
    </message>
    <message>
        <source>%1 does not follow the correct syntax. Please use ',' to separate ranges and pages, '-' to define ranges and make sure ranges do not intersect with each other.</source>
        <translation>%1 düzgün yazılmayıb. Səhifələri və hədləri ',' ilə ayırın, hədləri '-' ilə göstərin; hədlər bir-birini kəsməsin.</translation>
    </message>
    <message>
        <source>%1 is a directory.
Please choose a different file name.</source>
        <translation>%1 qovluqdur.
Başqa fayl adı seçin.</translation>
    </message>
    <message>
        <source>&amp;Options &lt;&lt;</source>
        <translation>&amp;Seçimlər &lt;&lt;</translation>
    </message>
    <message>
        <source>&amp;Options &gt;&gt;</source>
        <translation>&amp;Seçimlər &gt;&gt;</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Çap et</translation>
    </message>
    <message>
        <source>1 (1x1)</source>
        <translation>1 (1x1)</translation>
    </message>
    <message>
        <source>16 (4x4)</source>
        <translation>16 (4x4)</translation>
    </message>
    <message>
        <source>2 (2x1)</source>
        <translation>2 (2x1)</translation>
    </message>
    <message>
        <source>4 (2x2)</source>
        <translation>4 (2x2)</translation>
    </message>
    <message>
        <source>6 (2x3)</source>
        <translation>6 (2x3)</translation>
    </message>
    <message>
        <source>9 (3x3)</source>
        <translation>9 (3x3)</translation>
    </message>
    <message>
        <source>All Pages</source>
        <translation>Bütün səhifələr</translation>
    </message>
    <message>
        <source>Bottom to Top, Left to Right</source>
        <translation>Aşağıdan yuxarı, soldan sağa</translation>
    </message>
    <message>
        <source>Bottom to Top, Right to Left</source>
        <translation>Aşağıdan yuxarı, sağdan sola</translation>
    </message>
    <message>
        <source>Duplex Settings Conflicts</source>
        <translation>İkitərəfli çap parametrləri uyğun gəlmir</translation>
    </message>
    <message>
        <source>Even Pages</source>
        <translation>Cüt səhifələr</translation>
    </message>
    <message>
        <source>File %1 is not writable.
Please choose a different file name.</source>
        <translation>%1 faylına yazmaq olmur.
Başqa fayl adı seçin.</translation>
    </message>
    <message>
        <source>Invalid Pages Definition</source>
        <translation>Səhifələr düzgün göstərilməyib</translation>
    </message>
    <message>
        <source>Left to Right, Bottom to Top</source>
        <translation>Soldan sağa, aşağıdan yuxarı</translation>
    </message>
    <message>
        <source>Left to Right, Top to Bottom</source>
        <translation>Soldan sağa, yuxarıdan aşağı</translation>
    </message>
    <message>
        <source>Local file</source>
        <translation>Yerli fayl</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Odd Pages</source>
        <translation>Tək səhifələr</translation>
    </message>
    <message>
        <source>Options 'Pages Per Sheet' and 'Page Set' cannot be used together.
Please turn one of those options off.</source>
        <translation>«Vərəqdə səhifə sayı» və «Səhifələr» seçimləri birlikdə işlənə bilməz.
Onlardan birini söndürün.</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Çap</translation>
    </message>
    <message>
        <source>Print To File ...</source>
        <translation>Fayla çap...</translation>
    </message>
    <message>
        <source>Print to File (PDF)</source>
        <translation>Fayla çap (PDF)</translation>
    </message>
    <message>
        <source>Right to Left, Bottom to Top</source>
        <translation>Sağdan sola, aşağıdan yuxarı</translation>
    </message>
    <message>
        <source>Right to Left, Top to Bottom</source>
        <translation>Sağdan sola, yuxarıdan aşağı</translation>
    </message>
    <message>
        <source>The 'From' value cannot be greater than the 'To' value.</source>
        <translation>Başlanğıc səhifə son səhifədən böyük ola bilməz.</translation>
    </message>
    <message>
        <source>There are conflicts in duplex settings. Do you want to fix them?</source>
        <translation>İkitərəfli çap parametrləri bir-birinə uyğun gəlmir. Düzəldilsin?</translation>
    </message>
    <message>
        <source>Top to Bottom, Left to Right</source>
        <translation>Yuxarıdan aşağı, soldan sağa</translation>
    </message>
    <message>
        <source>Top to Bottom, Right to Left</source>
        <translation>Yuxarıdan aşağı, sağdan sola</translation>
    </message>
    <message>
        <source>Write PDF file</source>
        <translation>PDF faylı yaz</translation>
    </message>
</context>
<context>
    <name>QPrintPreviewDialog</name>
    <message>
        <source>%1%</source>
        <translation>%1%</translation>
    </message>
    <message>
        <source>Export to PDF</source>
        <translation>PDF-ə ixrac</translation>
    </message>
    <message>
        <source>First page</source>
        <translation>İlk səhifə</translation>
    </message>
    <message>
        <source>Fit page</source>
        <translation>Bütöv səhifə</translation>
    </message>
    <message>
        <source>Fit width</source>
        <translation>Enə görə</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>Albom</translation>
    </message>
    <message>
        <source>Last page</source>
        <translation>Son səhifə</translation>
    </message>
    <message>
        <source>Next page</source>
        <translation>Sonrakı səhifə</translation>
    </message>
    <message>
        <source>Page Setup</source>
        <translation>Səhifə parametrləri</translation>
    </message>
    <message>
        <source>Page setup</source>
        <translation>Səhifə parametrləri</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Kitab</translation>
    </message>
    <message>
        <source>Previous page</source>
        <translation>Əvvəlki səhifə</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Çap et</translation>
    </message>
    <message>
        <source>Print Preview</source>
        <translation>Çapa önizləmə</translation>
    </message>
    <message>
        <source>Show facing pages</source>
        <translation>Yan-yana iki səhifə</translation>
    </message>
    <message>
        <source>Show overview of all pages</source>
        <translation>Bütün səhifələr</translation>
    </message>
    <message>
        <source>Show single page</source>
        <translation>Bir səhifə</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Böyüt</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Kiçilt</translation>
    </message>
</context>
<context>
    <name>QPrintPropertiesDialog</name>
    <message>
        <source>Job Options</source>
        <translation>Tapşırığın seçimləri</translation>
    </message>
    <message>
        <source>Printer Properties</source>
        <translation>Printerin xassələri</translation>
    </message>
</context>
<context>
    <name>QPrintPropertiesWidget</name>
    <message>
        <source>Advanced</source>
        <translation>Əlavə</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Forma</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Səhifə</translation>
    </message>
    <message>
        <source>There are conflicts in some options. Please fix them.</source>
        <translation>Bəzi seçimlər bir-birinə uyğun gəlmir. Onları düzəldin.</translation>
    </message>
</context>
<context>
    <name>QPrintSettingsOutput</name>
    <message>
        <source>Collate</source>
        <translation>Nüsxə-nüsxə</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Rəngli</translation>
    </message>
    <message>
        <source>Color Mode</source>
        <translation>Rəng</translation>
    </message>
    <message>
        <source>Copies</source>
        <translation>Nüsxələr</translation>
    </message>
    <message>
        <source>Copies:</source>
        <translation>Nüsxə sayı:</translation>
    </message>
    <message>
        <source>Current Page</source>
        <translation>Cari səhifə</translation>
    </message>
    <message>
        <source>Double Sided Printing</source>
        <translation>İkitərəfli çap</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Forma</translation>
    </message>
    <message>
        <source>Grayscale</source>
        <translation>Boz çalarlarla</translation>
    </message>
    <message>
        <source>Long side binding</source>
        <translation>Uzun tərəfdən cildləmə</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Yox</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Seçimlər</translation>
    </message>
    <message>
        <source>Output Settings</source>
        <translation>Çıxış parametrləri</translation>
    </message>
    <message>
        <source>Page Set:</source>
        <translation>Səhifələr:</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Səhifələr</translation>
    </message>
    <message>
        <source>Pages from</source>
        <translation>Səhifələr:</translation>
    </message>
    <message>
        <source>Print all</source>
        <translation>Hamısını çap et</translation>
    </message>
    <message>
        <source>Print range</source>
        <translation>Çap həddi</translation>
    </message>
    <message>
        <source>Reverse</source>
        <translation>Tərs sıra ilə</translation>
    </message>
    <message>
        <source>Selection</source>
        <translation>Seçilmiş hissə</translation>
    </message>
    <message>
        <source>Short side binding</source>
        <translation>Qısa tərəfdən cildləmə</translation>
    </message>
    <message>
        <source>Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by a hyphen. E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.</source>
        <translation>Səhifələri və ya hədləri vergüllə ayırın. Həd defislə ayrılmış iki ədəddir. Məsələn: 3,5-7,9 3, 5, 6, 7 və 9-cu səhifələri çap edir.</translation>
    </message>
    <message>
        <source>to</source>
        <translation>-</translation>
    </message>
</context>
<context>
    <name>QPrintWidget</name>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Ad:</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Forma</translation>
    </message>
    <message>
        <source>Location:</source>
        <translation>Yeri:</translation>
    </message>
    <message>
        <source>Output &amp;file:</source>
        <translation>Çıxış &amp;faylı:</translation>
    </message>
    <message>
        <source>P&amp;roperties</source>
        <translation>&amp;Xassələr</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Önizləmə</translation>
    </message>
    <message>
        <source>Printer</source>
        <translation>Çap qurğusu</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Növü:</translation>
    </message>
</context>
<context>
    <name>QTabBar</name>
    <message>
        <source>Scroll Left</source>
        <translation>Sola sürüşdür</translation>
    </message>
    <message>
        <source>Scroll Right</source>
        <translation>Sağa sürüşdür</translation>
    </message>
</context>
</TS>
