<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>BlogArchives</name>
    <message>
        <source>%1 archived records processed..</source>
        <translation>%1 archivierte Datensätze verarbeitet..</translation>
    </message>
    <message>
        <source>Scanning month #%1</source>
        <translation>Monat Nr. %1 wird durchsucht</translation>
    </message>
    <message>
        <source>Processing %1</source>
        <translation>%1 wird verarbeitet</translation>
    </message>
    <message>
        <source>Publishing record # %1</source>
        <translation>Datensatz Nr. %1 wird veröffentlicht</translation>
    </message>
    <message>
        <source>Publishing done..</source>
        <translation>Veröffentlichung abgeschlossen..</translation>
    </message>
</context>
<context>
    <name>BlogDatabase</name>
    <message>
        <source>Blog database does not exist, please reinstall this program to <byte value="xd"/>
ensure that it&apos;s in the right location</source>
        <translation>Die Blog-Datenbank ist nicht vorhanden, bitte installieren Sie dieses Programm neu, um <byte value="xd"/>
sicherzustellen, dass sie am richtigen Ort liegt</translation>
    </message>
    <message>
        <source>Cannot open file %1: %2</source>
        <translation>Die Datei %1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>The blog database %1 has the format version %2, which this program does not know (it writes 30 and 40); it was made by another version of the program and is left as it is.</source>
        <translation>Die Blog-Datenbank %1 hat die Formatversion %2, die dieses Programm nicht kennt (es schreibt 30 und 40); sie stammt von einer anderen Version des Programms und bleibt unverändert.</translation>
    </message>
    <message>
        <source>%1 is not a regular file (a folder or device is in its place); move it away.</source>
        <translation>%1 ist keine reguläre Datei (ein Ordner oder Gerät steht an ihrer Stelle); bitte entfernen Sie es.</translation>
    </message>
</context>
<context>
    <name>BlogEntries</name>
    <message>
        <source>Scanning record #%1</source>
        <translation>Datensatz Nr. %1 wird geprüft</translation>
    </message>
    <message>
        <source>Compacting database..</source>
        <translation>Datenbank wird komprimiert..</translation>
    </message>
</context>
<context>
    <name>BlogFeed</name>
    <message>
        <source>Publishing feeditem # %1</source>
        <translation>Feed-Eintrag Nr. %1 wird veröffentlicht</translation>
    </message>
    <message>
        <source>No feed written: the remote path to the blog &quot;%1&quot; is not a web address beginning with http:// or https://, so its links would lead nowhere. The pages are published.</source>
        <translation>Kein Feed geschrieben: Der Pfad zum Blog auf dem Server „%1“ ist keine Webadresse, die mit http:// oder https:// beginnt, daher würden seine Links ins Leere führen. Die Seiten sind veröffentlicht.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid date (entry &quot;%2&quot;)</source>
        <translation>„%1“ ist kein gültiges Datum (Eintrag „%2“)</translation>
    </message>
</context>
<context>
    <name>BlogPageNames</name>
    <message>
        <source>The entry &quot;%1&quot; of %2 is published as %3.htm: its guid &quot;%4&quot; would overwrite another page or is no file name.</source>
        <translation>Der Eintrag „%1“ vom %2 wird als %3.htm veröffentlicht: Seine GUID „%4“ würde eine andere Seite überschreiben oder ist kein Dateiname.</translation>
    </message>
</context>
<context>
    <name>BlogPublisher</name>
    <message>
        <source>Publishing record # %1</source>
        <translation>Datensatz Nr. %1 wird veröffentlicht</translation>
    </message>
    <message>
        <source>Publishing done..</source>
        <translation>Veröffentlichung abgeschlossen..</translation>
    </message>
    <message>
        <source>%1 Records processed..</source>
        <translation>%1 Datensätze verarbeitet..</translation>
    </message>
    <message>
        <source>Nothing to publish, please enter data first.</source>
        <translation>Nichts zu veröffentlichen, bitte geben Sie zuerst Daten ein.</translation>
    </message>
</context>
<context>
    <name>BlogSiteFolder</name>
    <message>
        <source>a file is in the way</source>
        <translation>eine Datei steht im Weg</translation>
    </message>
    <message>
        <source>Removing old file called %1</source>
        <translation>Alte Datei %1 wird entfernt</translation>
    </message>
</context>
<context>
    <name>CategoryFile</name>
    <message>
        <source>Cannot open file %1: %2</source>
        <translation>Die Datei %1 kann nicht geöffnet werden: %2</translation>
    </message>
</context>
<context>
    <name>DbConnection</name>
    <message>
        <source>Cannot open file %1: %2</source>
        <translation>Die Datei %1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>The database is not connected.</source>
        <translation>Die Datenbank ist nicht verbunden.</translation>
    </message>
    <message>
        <source>Could not find file &apos;%1&apos;.</source>
        <translation>Die Datei „%1“ wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a database file.</source>
        <translation>„%1“ ist keine Datenbankdatei.</translation>
    </message>
    <message>
        <source>Unknown database format version %1.</source>
        <translation>Unbekannte Version %1 des Datenbankformats.</translation>
    </message>
    <message>
        <source>The file %1 already exists.</source>
        <translation>Die Datei %1 ist bereits vorhanden.</translation>
    </message>
    <message>
        <source>Cannot compact %1: %2</source>
        <translation>%1 kann nicht komprimiert werden: %2</translation>
    </message>
    <message>
        <source>The database %1 is damaged: %2</source>
        <translation>Die Datenbank %1 ist beschädigt: %2</translation>
    </message>
    <message>
        <source>The table %1 needs at least one column.</source>
        <translation>Die Tabelle %1 braucht mindestens eine Spalte.</translation>
    </message>
    <message>
        <source>No transaction is active.</source>
        <translation>Keine Transaktion aktiv.</translation>
    </message>
    <message>
        <source>The transaction was rolled back.</source>
        <translation>Die Transaktion wurde zurückgesetzt.</translation>
    </message>
</context>
<context>
    <name>DbCursor</name>
    <message>
        <source>No current record.</source>
        <translation>Kein aktueller Datensatz.</translation>
    </message>
    <message>
        <source>Cannot perform this operation on a closed table.</source>
        <translation>Dieser Vorgang ist bei einer geschlossenen Tabelle nicht möglich.</translation>
    </message>
    <message>
        <source>The table %1 has no free name for its row id.</source>
        <translation>Die Tabelle %1 hat keinen freien Namen für ihre Zeilenkennung.</translation>
    </message>
    <message>
        <source>Field &apos;%1&apos; not found</source>
        <translation>Feld „%1“ nicht gefunden</translation>
    </message>
    <message>
        <source>The record was deleted by another window.</source>
        <translation>Der Datensatz wurde in einem anderen Fenster gelöscht.</translation>
    </message>
    <message>
        <source>The table %1 was changed by another window.</source>
        <translation>Die Tabelle %1 wurde in einem anderen Fenster geändert.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>„%1“ ist keine gültige ganze Zahl</translation>
    </message>
    <message>
        <source>The record is not being edited or added.</source>
        <translation>Der Datensatz wird weder bearbeitet noch hinzugefügt.</translation>
    </message>
    <message>
        <source>No filter is set.</source>
        <translation>Es ist kein Filter gesetzt.</translation>
    </message>
</context>
<context>
    <name>DbExport</name>
    <message>
        <source>The column file %1 has a line longer than %2 bytes.</source>
        <translation>Die Spaltendatei %1 hat eine Zeile, die länger als %2 Bytes ist.</translation>
    </message>
    <message>
        <source>The column file %1 has more than %2 lines.</source>
        <translation>Die Spaltendatei %1 hat mehr als %2 Zeilen.</translation>
    </message>
    <message>
        <source>The channel holds more than %1 different field names; the table %2 cannot have that many columns.</source>
        <translation>Der Kanal enthält mehr als %1 verschiedene Feldnamen; so viele Spalten kann die Tabelle %2 nicht haben.</translation>
    </message>
    <message>
        <source>The channel nests its fields too deeply, or names them too long, for the columns of the table %1 (more than %2 characters).</source>
        <translation>Die Felder des Kanals sind für die Spalten der Tabelle %1 zu tief verschachtelt oder haben zu lange Namen (mehr als %2 Zeichen).</translation>
    </message>
    <message>
        <source>Channel table created..</source>
        <translation>Kanaltabelle angelegt..</translation>
    </message>
    <message>
        <source>Item table created..</source>
        <translation>Eintragstabelle angelegt..</translation>
    </message>
    <message>
        <source>Parsing &amp;&amp; adding channel data..</source>
        <translation>Kanaldaten werden gelesen &amp;&amp; hinzugefügt..</translation>
    </message>
    <message>
        <source>Parsing &amp;&amp; adding item data..</source>
        <translation>Eintragsdaten werden gelesen &amp;&amp; hinzugefügt..</translation>
    </message>
    <message>
        <source>Serious error: data file not found, please reinstall program</source>
        <translation>Schwerer Fehler: Datendatei nicht gefunden, bitte installieren Sie das Programm neu</translation>
    </message>
    <message>
        <source>There is nothing to export at this time</source>
        <translation>Im Moment gibt es nichts zu exportieren</translation>
    </message>
    <message>
        <source>Enter the path and name of the database file.</source>
        <translation>Geben Sie Pfad und Namen der Datenbankdatei ein.</translation>
    </message>
    <message>
        <source>Enter the name of the item table.</source>
        <translation>Geben Sie den Namen der Eintragstabelle ein.</translation>
    </message>
    <message>
        <source>The item table cannot be named %1: the database has a table of that name already.</source>
        <translation>Die Eintragstabelle kann nicht %1 heißen: Die Datenbank hat bereits eine Tabelle mit diesem Namen.</translation>
    </message>
    <message>
        <source>Database created..</source>
        <translation>Datenbank angelegt..</translation>
    </message>
    <message>
        <source>Done.. data exported..</source>
        <translation>Fertig.. Daten exportiert..</translation>
    </message>
    <message>
        <source>The file %1 already exists.</source>
        <translation>Die Datei %1 existiert bereits.</translation>
    </message>
</context>
<context>
    <name>DbSyntax</name>
    <message>
        <source>Invalid sort term: %1</source>
        <translation>Ungültiges Sortierkriterium: %1</translation>
    </message>
    <message>
        <source>Invalid filter: %1</source>
        <translation>Ungültiger Filter: %1</translation>
    </message>
</context>
<context>
    <name>DocumentFile</name>
    <message>
        <source>Cannot read file %1: %2</source>
        <translation>Die Datei %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>File %1 was cut short while it was read: it ends at byte offset %2 instead of %3. Another program may have changed it; open it again.</source>
        <translation>Die Datei %1 wurde beim Lesen gekürzt: Sie endet bei Byte-Position %2 statt %3. Möglicherweise hat ein anderes Programm sie geändert; öffnen Sie sie erneut.</translation>
    </message>
    <message>
        <source>File %1 is damaged: it ends inside a node record at byte offset %2.</source>
        <translation>Die Datei %1 ist beschädigt: Sie endet innerhalb eines Knotens bei Byte-Position %2.</translation>
    </message>
    <message>
        <source>File %1 is damaged: negative %2 %3 at byte offset %4.</source>
        <translation>Die Datei %1 ist beschädigt: negativer Wert %2 %3 bei Byte-Position %4.</translation>
    </message>
    <message>
        <source>File %1 is damaged: %2 %3 at byte offset %4 is more than the %5 bytes left can hold.</source>
        <translation>Die Datei %1 ist beschädigt: %2 %3 bei Byte-Position %4 ist größer als die verbleibenden %5 Bytes.</translation>
    </message>
    <message>
        <source>Cannot write the channel document: %1</source>
        <translation>Das Kanaldokument kann nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>Cannot open file %1</source>
        <translation>Die Datei %1 kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>(stream)</source>
        <translation>(Datenstrom)</translation>
    </message>
</context>
<context>
    <name>EntryPageWriter</name>
    <message>
        <source>Entry &quot;%1&quot; of %2: %3</source>
        <translation>Eintrag „%1“ vom %2: %3</translation>
    </message>
</context>
<context>
    <name>EpisodeFields</name>
    <message>
        <source>The media length &quot;%1&quot; is not a number of bytes.</source>
        <translation>Die Medienlänge „%1“ ist keine Anzahl von Bytes.</translation>
    </message>
    <message>
        <source>The episode number &quot;%1&quot; is not a whole number from 1 on.</source>
        <translation>Die Episodennummer „%1“ ist keine ganze Zahl ab 1.</translation>
    </message>
    <message>
        <source>The season number &quot;%1&quot; is not a whole number from 1 on.</source>
        <translation>Die Staffelnummer „%1“ ist keine ganze Zahl ab 1.</translation>
    </message>
    <message>
        <source>The episode type &quot;%1&quot; is not full, trailer or bonus.</source>
        <translation>Der Episodentyp „%1“ ist weder full noch trailer noch bonus.</translation>
    </message>
    <message>
        <source>Explicit must be true or false, not &quot;%1&quot;.</source>
        <translation>Explicit muss true oder false sein, nicht „%1“.</translation>
    </message>
    <message>
        <source>The duration &quot;%1&quot; is not in seconds, MM:SS or HH:MM:SS.</source>
        <translation>Die Dauer „%1“ ist nicht in Sekunden, MM:SS oder HH:MM:SS angegeben.</translation>
    </message>
</context>
<context>
    <name>FeedCheck</name>
    <message>
        <source>The prefix &quot;%1&quot; is not declared. Declare it on the rss element with the namespace of its extension: xmlns:%1=&quot;...&quot;.</source>
        <translation>Das Präfix „%1“ ist nicht deklariert. Deklarieren Sie es im rss-Element mit dem Namensraum seiner Erweiterung: xmlns:%1=&quot;...&quot;.</translation>
    </message>
    <message>
        <source>The feed is not well-formed XML (%1). Correct the markup here; the check cannot read past this point.</source>
        <translation>Der Feed ist kein wohlgeformtes XML (%1). Korrigieren Sie das Markup an dieser Stelle; die Prüfung kann hier nicht weiterlesen.</translation>
    </message>
    <message>
        <source>XML error: %1. Correct the markup here.</source>
        <translation>XML-Fehler: %1. Korrigieren Sie das Markup an dieser Stelle.</translation>
    </message>
    <message>
        <source>The root element is &lt;%1&gt;, not &lt;rss&gt;. An RSS 2.0 feed is one rss element (&lt;rss version=&quot;2.0&quot;&gt;) holding a channel.</source>
        <translation>Das Wurzelelement ist &lt;%1&gt;, nicht &lt;rss&gt;. Ein RSS-2.0-Feed ist ein rss-Element (&lt;rss version=&quot;2.0&quot;&gt;), das einen Kanal enthält.</translation>
    </message>
    <message>
        <source>The enclosure&apos;s url &quot;%1&quot; is not an absolute web address. Give the full http:// or https:// address of the file.</source>
        <translation>Die url „%1“ des Anhangs ist keine absolute Webadresse. Geben Sie die vollständige http://- oder https://-Adresse der Datei an.</translation>
    </message>
    <message>
        <source>The enclosure lacks %1. An enclosure needs url (the file&apos;s address), length (its size in bytes) and type (its MIME type).</source>
        <translation>Dem Anhang fehlt %1. Ein Anhang braucht url (die Adresse der Datei), length (ihre Größe in Bytes) und type (ihren MIME-Typ).</translation>
    </message>
    <message>
        <source>The source&apos;s url &quot;%1&quot; is not an absolute web address. Give the full http:// or https:// address of the source feed.</source>
        <translation>Die url „%1“ der Quelle ist keine absolute Webadresse. Geben Sie die vollständige http://- oder https://-Adresse des Quell-Feeds an.</translation>
    </message>
    <message>
        <source>The date &quot;%1&quot; in &lt;%2&gt; is not an RFC 822 date. Write it as day, date, month, year, time and zone: &quot;Tue, 09 Dec 2003 14:05:09 GMT&quot;.</source>
        <translation>Das Datum „%1“ in &lt;%2&gt; ist kein RFC-822-Datum. Schreiben Sie Wochentag, Tag, Monat, Jahr, Uhrzeit und Zone: „Tue, 09 Dec 2003 14:05:09 GMT“.</translation>
    </message>
    <message>
        <source>The guid is empty. Give the item a text that no other item uses.</source>
        <translation>Die guid ist leer. Geben Sie dem Eintrag einen Text, den kein anderer Eintrag verwendet.</translation>
    </message>
    <message>
        <source>The guid &quot;%1&quot; was already used on line %2. Give every item its own guid.</source>
        <translation>Die guid „%1“ wurde bereits in Zeile %2 verwendet. Geben Sie jedem Eintrag eine eigene guid.</translation>
    </message>
    <message>
        <source>The guid &quot;%1&quot; counts as a permanent link (isPermaLink is absent or &quot;true&quot;) but is not a web address. Add isPermaLink=&quot;false&quot;, or make it the item&apos;s full http:// or https:// address.</source>
        <translation>Die guid „%1“ gilt als dauerhafter Link (isPermaLink fehlt oder ist &quot;true&quot;), ist aber keine Webadresse. Ergänzen Sie isPermaLink=&quot;false&quot; oder verwenden Sie die vollständige http://- oder https://-Adresse des Eintrags.</translation>
    </message>
    <message>
        <source>The address &quot;%1&quot; in &lt;%2&gt; is not an absolute web address. Write the full address, starting with http:// or https://.</source>
        <translation>Die Adresse „%1“ in &lt;%2&gt; ist keine absolute Webadresse. Schreiben Sie die vollständige Adresse, beginnend mit http:// oder https://.</translation>
    </message>
    <message>
        <source>The rss element holds no &lt;channel&gt;. Put the feed&apos;s title, link, description and items into one channel element.</source>
        <translation>Das rss-Element enthält kein &lt;channel&gt;. Fassen Sie Titel, Link, Beschreibung und Einträge des Feeds in einem channel-Element zusammen.</translation>
    </message>
    <message>
        <source>The channel lacks %1. A channel needs a title, a link to its web site and a description.</source>
        <translation>Dem Kanal fehlt %1. Ein Kanal braucht einen Titel, einen Link zu seiner Website und eine Beschreibung.</translation>
    </message>
    <message>
        <source>The item has neither a &lt;title&gt; nor a &lt;description&gt;. Add at least one of them.</source>
        <translation>Der Eintrag hat weder &lt;title&gt; noch &lt;description&gt;. Ergänzen Sie mindestens eines davon.</translation>
    </message>
    <message>
        <source>The feed cannot be read.</source>
        <translation>Der Feed kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The feed is not well-formed XML. Correct the markup here; the check cannot read past this point.</source>
        <translation>Der Feed ist kein wohlgeformtes XML. Korrigieren Sie das Markup an dieser Stelle; die Prüfung kann hier nicht weiterlesen.</translation>
    </message>
    <message>
        <source>&lt;%1&gt; is not an element of RSS 2.0 in &lt;%2&gt;, and no namespace claims it. Remove it, or give it the prefix of the extension it belongs to (declared on the rss element).</source>
        <translation>&lt;%1&gt; ist kein Element von RSS 2.0 in &lt;%2&gt;, und kein Namensraum beansprucht es. Entfernen Sie es, oder geben Sie ihm das Präfix der Erweiterung, zu der es gehört (auf dem rss-Element deklariert).</translation>
    </message>
    <message>
        <source>&lt;%1&gt; holds a second &lt;%2&gt; (the first is on line %3). Keep one of them.</source>
        <translation>&lt;%1&gt; enthält ein zweites &lt;%2&gt; (das erste steht in Zeile %3). Behalten Sie nur eines davon.</translation>
    </message>
    <message>
        <source>The language &quot;%1&quot; is not a language tag of the IANA registry. Write a code such as &quot;en&quot;, &quot;en-us&quot; or &quot;de&quot;.</source>
        <translation>Die Sprache „%1“ ist kein Sprach-Tag des IANA-Registers. Schreiben Sie einen Code wie „en“, „en-us“ oder „de“.</translation>
    </message>
    <message>
        <source>The ttl &quot;%1&quot; is not a whole number of minutes. Write how many minutes the feed may be cached, for example 60.</source>
        <translation>Der ttl-Wert „%1“ ist keine ganze Zahl von Minuten. Schreiben Sie, wie viele Minuten der Feed zwischengespeichert werden darf, zum Beispiel 60.</translation>
    </message>
    <message>
        <source>The image %1 &quot;%2&quot; is not a whole number of pixels from 1 to %3. Write a number within that range, or leave the element out.</source>
        <translation>Der Bildwert %1 „%2“ ist keine ganze Zahl von Pixeln zwischen 1 und %3. Schreiben Sie eine Zahl in diesem Bereich, oder lassen Sie das Element weg.</translation>
    </message>
    <message>
        <source>The value &quot;%1&quot; of &lt;%2&gt; is not an e-mail address. Write the address, optionally followed by the name in parentheses: &quot;ann@example.com (Ann Example)&quot;.</source>
        <translation>Der Wert „%1“ von &lt;%2&gt; ist keine E-Mail-Adresse. Schreiben Sie die Adresse, wahlweise gefolgt vom Namen in Klammern: „ann@example.com (Ann Example)“.</translation>
    </message>
    <message>
        <source>The address &quot;%1&quot; in &lt;%2&gt; is relative, and readers do not know what it is relative to. Write the full address, starting with http:// or https://.</source>
        <translation>Die Adresse „%1“ in &lt;%2&gt; ist relativ, und Feedreader wissen nicht, worauf sie sich bezieht. Schreiben Sie die vollständige Adresse, beginnend mit http:// oder https://.</translation>
    </message>
    <message>
        <source>The channel has no atom:link rel=&quot;self&quot;. Add &lt;atom:link href=&quot;(the feed&apos;s own address)&quot; rel=&quot;self&quot; type=&quot;application/rss+xml&quot;/&gt;, with xmlns:atom=&quot;http://www.w3.org/2005/Atom&quot; on the rss element, so readers know where the feed lives.</source>
        <translation>Der Kanal hat kein atom:link rel=&quot;self&quot;. Fügen Sie &lt;atom:link href=&quot;(die eigene Adresse des Feeds)&quot; rel=&quot;self&quot; type=&quot;application/rss+xml&quot;/&gt; hinzu, mit xmlns:atom=&quot;http://www.w3.org/2005/Atom&quot; auf dem rss-Element, damit Feedreader wissen, wo der Feed liegt.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
</context>
<context>
    <name>FeedFormat</name>
    <message>
        <source>The root element is not the one of the format</source>
        <translation>Das Wurzelelement ist nicht das des Formats</translation>
    </message>
    <message>
        <source>The format cannot be read</source>
        <translation>Das Format kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>The document has no root element</source>
        <translation>Das Dokument hat kein Wurzelelement</translation>
    </message>
</context>
<context>
    <name>FeedTreeReader</name>
    <message>
        <source>An entry has more than %1 elements; the rest of it was left out</source>
        <translation>Ein Eintrag hat mehr als %1 Elemente; der Rest wurde ausgelassen</translation>
    </message>
</context>
<context>
    <name>FeedUpload</name>
    <message>
        <source>The server is still busy; upload again when it is ready.</source>
        <translation>Der Server ist noch beschäftigt; laden Sie erneut hoch, sobald er bereit ist.</translation>
    </message>
    <message>
        <source>Not connected to a server: connect first.</source>
        <translation>Keine Verbindung zu einem Server: Verbinden Sie sich zuerst.</translation>
    </message>
</context>
<context>
    <name>FeedValidator</name>
    <message>
        <source>Missing XML tag (&lt;?xml version=1.0&quot;?&gt;)</source>
        <translation>XML-Tag fehlt (&lt;?xml version=1.0&quot;?&gt;)</translation>
    </message>
    <message>
        <source>Missing &lt;rss version=&quot;&quot;&gt; field</source>
        <translation>Feld &lt;rss version=&quot;&quot;&gt; fehlt</translation>
    </message>
    <message>
        <source>Missing RSS end marker (&lt;/rss&gt;)</source>
        <translation>RSS-Endmarke fehlt (&lt;/rss&gt;)</translation>
    </message>
    <message>
        <source>Missing channel tag (&lt;channel&gt;)</source>
        <translation>Kanal-Tag fehlt (&lt;channel&gt;)</translation>
    </message>
    <message>
        <source>Missing channel end marker (&lt;/channel&gt;)</source>
        <translation>Kanal-Endmarke fehlt (&lt;/channel&gt;)</translation>
    </message>
    <message>
        <source>Error : Nothing to validate, select a file first</source>
        <translation>Fehler: Nichts zu prüfen, wählen Sie zuerst eine Datei</translation>
    </message>
    <message>
        <source>Error : File does not exist!</source>
        <translation>Fehler: Die Datei ist nicht vorhanden!</translation>
    </message>
    <message>
        <source>Cannot open file %1</source>
        <translation>Die Datei %1 kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Cannot load datafile, reinstall program please!</source>
        <translation>Die Datendatei kann nicht geladen werden, bitte installieren Sie das Programm neu!</translation>
    </message>
    <message>
        <source>Starting validation</source>
        <translation>Prüfung wird gestartet</translation>
    </message>
    <message>
        <source>Difference in item start and end markers (%1 &lt;item&gt; and %2 &lt;/item&gt;)</source>
        <translation>Anzahl der Start- und Endmarken der Einträge weicht ab (%1 &lt;item&gt; und %2 &lt;/item&gt;)</translation>
    </message>
    <message>
        <source>error in %1 marker </source>
        <translation>Fehler in Marke %1 </translation>
    </message>
    <message>
        <source>This is a feed in the %1 format, not RSS 2.0: import it (File &gt; Import from &gt; From RSS file) to make an RSS 2.0 channel of it.</source>
        <translation>Dies ist ein Feed im Format %1, nicht RSS 2.0: Importieren Sie ihn (Datei &gt; Importieren aus &gt; Aus RSS-Datei), um daraus einen RSS-2.0-Kanal zu machen.</translation>
    </message>
</context>
<context>
    <name>FileErrors</name>
    <message>
        <source>Cannot create file %1: %2</source>
        <translation>Die Datei %1 kann nicht angelegt werden: %2</translation>
    </message>
</context>
<context>
    <name>FolderUpload</name>
    <message>
        <source>The folder %1 does not exist.</source>
        <translation>Der Ordner %1 ist nicht vorhanden.</translation>
    </message>
    <message>
        <source>The folder %1 holds more than %2 files; nothing was uploaded.</source>
        <translation>Der Ordner %1 enthält mehr als %2 Dateien; es wurde nichts hochgeladen.</translation>
    </message>
    <message>
        <source>The folder %1 holds no files to upload.</source>
        <translation>Der Ordner %1 enthält keine Dateien zum Hochladen.</translation>
    </message>
    <message>
        <source>the server&apos;s starting folder</source>
        <translation>dem Startordner des Servers</translation>
    </message>
    <message>
        <source>1 file stored in %1.</source>
        <translation>1 Datei in %1 gespeichert.</translation>
    </message>
    <message>
        <source>%1 files stored in %2.</source>
        <translation>%1 Dateien in %2 gespeichert.</translation>
    </message>
    <message>
        <source>Not uploaded: %1 is a symbolic link, a device or has a control character in its name.</source>
        <translation>Nicht hochgeladen: %1 ist ein symbolischer Link, ein Gerät oder hat ein Steuerzeichen im Namen.</translation>
    </message>
</context>
<context>
    <name>HttpHead</name>
    <message>
        <source>%1 is not a web address (http:// or https://).</source>
        <translation>%1 ist keine Webadresse (http:// oder https://).</translation>
    </message>
    <message>
        <source>Cannot start a request to %1.</source>
        <translation>Eine Anfrage an %1 kann nicht gestartet werden.</translation>
    </message>
    <message>
        <source>The answer of %1 has header lines of more than %2 bytes.</source>
        <translation>Die Antwort von %1 hat Kopfzeilen von mehr als %2 Bytes.</translation>
    </message>
    <message>
        <source>The host of %1 cannot be found.</source>
        <translation>Der Host von %1 wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>Cannot connect to %1.</source>
        <translation>Keine Verbindung zu %1 möglich.</translation>
    </message>
    <message>
        <source>%1 did not answer within %2 s.</source>
        <translation>%1 hat nicht innerhalb von %2 s geantwortet.</translation>
    </message>
    <message>
        <source>%1 redirects more than %2 times.</source>
        <translation>%1 leitet mehr als %2-mal weiter.</translation>
    </message>
    <message>
        <source>%1 redirects to an address that is not a web address.</source>
        <translation>%1 leitet auf eine Adresse weiter, die keine Webadresse ist.</translation>
    </message>
    <message>
        <source>The request to %1 failed: %2</source>
        <translation>Die Anfrage an %1 ist fehlgeschlagen: %2</translation>
    </message>
</context>
<context>
    <name>IndentedText</name>
    <message>
        <source>Invalid level (%1) for item &quot;%2&quot;</source>
        <translation>Ungültige Ebene (%1) für den Eintrag „%2“</translation>
    </message>
</context>
<context>
    <name>JsonFeedReader</name>
    <message>
        <source>No JSON Feed version</source>
        <translation>Keine JSON-Feed-Version</translation>
    </message>
    <message>
        <source>The file cannot be read</source>
        <translation>Die Datei kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>The file is larger than %1 MB and is not read</source>
        <translation>Die Datei ist größer als %1 MB und wird nicht gelesen</translation>
    </message>
</context>
<context>
    <name>KnownHosts</name>
    <message>
        <source>The server&apos;s host key is malformed.</source>
        <translation>Der Hostschlüssel des Servers ist fehlerhaft.</translation>
    </message>
</context>
<context>
    <name>LocalMedia</name>
    <message>
        <source>Not published: %1 was not found</source>
        <translation>Nicht veröffentlicht: %1 wurde nicht gefunden</translation>
    </message>
    <message>
        <source>Not published: %1 cannot be read (%2)</source>
        <translation>Nicht veröffentlicht: %1 kann nicht gelesen werden (%2)</translation>
    </message>
    <message>
        <source>Not published: %1 is not a regular file</source>
        <translation>Nicht veröffentlicht: %1 ist keine reguläre Datei</translation>
    </message>
    <message>
        <source>Not published: %1 is not a picture, audio or video file</source>
        <translation>Nicht veröffentlicht: %1 ist keine Bild-, Audio- oder Videodatei</translation>
    </message>
</context>
<context>
    <name>MediaProbe</name>
    <message>
        <source>Cannot open file %1: %2</source>
        <translation>Die Datei %1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>%1 is not an audio or video file (its content is %2).</source>
        <translation>%1 ist keine Audio- oder Videodatei (ihr Inhalt ist %2).</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>unbekannt</translation>
    </message>
    <message>
        <source>The server answers %1 for %2.</source>
        <translation>Der Server antwortet %1 für %2.</translation>
    </message>
    <message>
        <source>The server does not tell the length of %1.</source>
        <translation>Der Server nennt die Länge von %1 nicht.</translation>
    </message>
</context>
<context>
    <name>OpmlImport</name>
    <message>
        <source>Cannot open file %1</source>
        <translation>Die Datei %1 kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Error..</source>
        <translation>Fehler..</translation>
    </message>
    <message>
        <source>Importing action done..</source>
        <translation>Import abgeschlossen..</translation>
    </message>
    <message>
        <source>Saving file to disk..</source>
        <translation>Datei wird gespeichert..</translation>
    </message>
    <message>
        <source>The transfer did not complete.</source>
        <translation>Die Übertragung wurde nicht abgeschlossen.</translation>
    </message>
</context>
<context>
    <name>PasswordStore</name>
    <message>
        <source>The desktop keyring refused the password of %1: %2</source>
        <translation>Der Schlüsselbund des Desktops hat das Passwort von %1 abgelehnt: %2</translation>
    </message>
</context>
<context>
    <name>Pictures</name>
    <message>
        <source>RSS 2.0 channel authoring</source>
        <translation>RSS-2.0-Kanäle erstellen</translation>
    </message>
    <message>
        <source>with a small blog tool beside it</source>
        <translation>mit einem kleinen Blog-Werkzeug dazu</translation>
    </message>
    <message>
        <source>Starting, one moment please...</source>
        <translation>Programmstart, einen Moment bitte...</translation>
    </message>
    <message>
        <source>RSS 2.0 channel authoring and blogging</source>
        <translation>RSS-2.0-Kanäle erstellen und bloggen</translation>
    </message>
    <message>
        <source>Made by hollicore</source>
        <translation>Erstellt von hollicore</translation>
    </message>
    <message>
        <source>Click the picture or press Esc to close</source>
        <translation>Zum Schließen auf das Bild klicken oder Esc drücken</translation>
    </message>
</context>
<context>
    <name>PodcastArtwork</name>
    <message>
        <source>The picture %1 cannot be read.</source>
        <translation>Das Bild %1 kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>greyscale</source>
        <translation>in Graustufen</translation>
    </message>
    <message>
        <source>The JPEG picture is damaged: its size cannot be read.</source>
        <translation>Das JPEG-Bild ist beschädigt: Seine Größe kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>CMYK</source>
        <translation>in CMYK</translation>
    </message>
    <message>
        <source>The artwork must be a JPEG or PNG picture.</source>
        <translation>Das Cover muss ein JPEG- oder PNG-Bild sein.</translation>
    </message>
    <message>
        <source>%1 × %2 pixels</source>
        <translation>%1 × %2 Pixel</translation>
    </message>
    <message>
        <source>The artwork must be square; this picture is %1.</source>
        <translation>Das Cover muss quadratisch sein; dieses Bild hat %1.</translation>
    </message>
    <message>
        <source>The artwork must be %1 to %2 pixels a side; this picture is %3.</source>
        <translation>Das Cover muss %1 bis %2 Pixel Seitenlänge haben; dieses Bild hat %3.</translation>
    </message>
    <message>
        <source>The artwork must be in RGB colours; this picture is %1.</source>
        <translation>Das Cover muss RGB-Farben haben; dieses Bild ist %1.</translation>
    </message>
</context>
<context>
    <name>PodcastCheck</name>
    <message>
        <source>The &lt;itunes:image&gt; has no href. Give the address of the podcast&apos;s artwork: href=&quot;https://...&quot;.</source>
        <translation>&lt;itunes:image&gt; hat kein href. Geben Sie die Adresse des Podcast-Bilds an: href=&quot;https://...&quot;.</translation>
    </message>
    <message>
        <source>The episode&apos;s &lt;itunes:image&gt; has no href. Give the address of the episode&apos;s artwork, or remove the element.</source>
        <translation>Das &lt;itunes:image&gt; der Episode hat kein href. Geben Sie die Adresse des Episodenbilds an oder entfernen Sie das Element.</translation>
    </message>
    <message>
        <source>&lt;podcast:%1&gt; lacks %2. Give url (the file&apos;s address) and type (its MIME type).</source>
        <translation>&lt;podcast:%1&gt; fehlt %2. Geben Sie url (die Adresse der Datei) und type (ihren MIME-Typ) an.</translation>
    </message>
    <message>
        <source>&lt;podcast:locked&gt; names no owner. Add owner=&quot;(the owner&apos;s e-mail address)&quot;, so a directory can ask the owner before the feed moves.</source>
        <translation>&lt;podcast:locked&gt; nennt keinen Eigentümer. Fügen Sie owner=&quot;(E-Mail-Adresse des Eigentümers)&quot; hinzu, damit ein Verzeichnis vor einem Umzug des Feeds nachfragen kann.</translation>
    </message>
    <message>
        <source>&lt;podcast:funding&gt; has no url. Give the address of the page where listeners support the podcast.</source>
        <translation>&lt;podcast:funding&gt; hat keine url. Geben Sie die Adresse der Seite an, auf der Hörer den Podcast unterstützen.</translation>
    </message>
    <message>
        <source>The itunes prefix is declared with the namespace &quot;%1&quot;. Declare it exactly as xmlns:itunes=&quot;http://www.itunes.com/dtds/podcast-1.0.dtd&quot;: directories know no other.</source>
        <translation>Das Präfix itunes ist mit dem Namensraum „%1“ deklariert. Deklarieren Sie es genau als xmlns:itunes=&quot;http://www.itunes.com/dtds/podcast-1.0.dtd&quot;: Verzeichnisse kennen keinen anderen.</translation>
    </message>
    <message>
        <source>The &lt;itunes:category&gt; has no text. Write the category&apos;s name as its text attribute: &lt;itunes:category text=&quot;Technology&quot;/&gt;.</source>
        <translation>&lt;itunes:category&gt; hat kein text. Schreiben Sie den Namen der Kategorie in das Attribut text: &lt;itunes:category text=&quot;Technology&quot;/&gt;.</translation>
    </message>
    <message>
        <source>The category &quot;%1&quot; must be written &quot;%2&quot;, in exactly this spelling and case.</source>
        <translation>Die Kategorie „%1“ muss „%2“ geschrieben werden, genau in dieser Schreibweise und Groß-/Kleinschreibung.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no subcategory of &quot;%2&quot; in the directory&apos;s list. Pick one of its subcategories from the list, or leave it out.</source>
        <translation>„%1“ ist in der Liste des Verzeichnisses keine Unterkategorie von „%2“. Wählen Sie eine ihrer Unterkategorien aus der Liste oder lassen Sie sie weg.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no subcategory of &quot;%2&quot; in the directory&apos;s list. Did you mean &quot;%3&quot;?</source>
        <translation>„%1“ ist in der Liste des Verzeichnisses keine Unterkategorie von „%2“. Meinten Sie „%3“?</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no category of the directory&apos;s list. Pick one from the list (the Podcast tab of the channel window shows it).</source>
        <translation>„%1“ ist keine Kategorie der Liste des Verzeichnisses. Wählen Sie eine aus der Liste (die Registerkarte Podcast des Kanalfensters zeigt sie).</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no category of the directory&apos;s list. Did you mean &quot;%2&quot;?</source>
        <translation>„%1“ ist keine Kategorie der Liste des Verzeichnisses. Meinten Sie „%2“?</translation>
    </message>
    <message>
        <source>The item holds a second &lt;enclosure&gt; (the first is on line %1). An episode has one media file: keep one of them.</source>
        <translation>Das Element enthält ein zweites &lt;enclosure&gt; (das erste steht in Zeile %1). Eine Episode hat eine Mediendatei: Behalten Sie eines davon.</translation>
    </message>
    <message>
        <source>The enclosure has no url. Give the full http:// or https:// address of the episode&apos;s media file.</source>
        <translation>Das enclosure hat keine url. Geben Sie die vollständige http://- oder https://-Adresse der Mediendatei der Episode an.</translation>
    </message>
    <message>
        <source>The media file &quot;%1&quot; is already the enclosure of the item on line %2. Every episode needs a file of its own.</source>
        <translation>Die Mediendatei „%1“ ist schon das enclosure des Elements in Zeile %2. Jede Episode braucht eine eigene Datei.</translation>
    </message>
    <message>
        <source>The episode is an %1 file: Apple Podcasts does not take it. Offer it as MP3 or M4A (AAC) instead.</source>
        <translation>Die Episode ist eine %1-Datei: Apple Podcasts nimmt sie nicht an. Bieten Sie sie stattdessen als MP3 oder M4A (AAC) an.</translation>
    </message>
    <message>
        <source>The enclosure has no type. Write the media file&apos;s MIME type, such as type=&quot;audio/mpeg&quot; for an MP3 file.</source>
        <translation>Das enclosure hat keinen type. Schreiben Sie den MIME-Typ der Mediendatei, etwa type=&quot;audio/mpeg&quot; für eine MP3-Datei.</translation>
    </message>
    <message>
        <source>The media type &quot;%1&quot; is not one that directories take. Publish the episode as .m4a, .mp3, .mov, .mp4, .m4v or .pdf, with its type (audio/mpeg, audio/x-m4a, video/mp4 ...).</source>
        <translation>Den Medientyp „%1“ nehmen Verzeichnisse nicht an. Veröffentlichen Sie die Episode als .m4a, .mp3, .mov, .mp4, .m4v oder .pdf mit ihrem Typ (audio/mpeg, audio/x-m4a, video/mp4 ...).</translation>
    </message>
    <message>
        <source>The media address &quot;%1&quot; does not end in .m4a, .mp3, .mov, .mp4, .m4v or .pdf. Some directories go by the name: give the file its ending.</source>
        <translation>Die Medienadresse „%1“ endet nicht auf .m4a, .mp3, .mov, .mp4, .m4v oder .pdf. Manche Verzeichnisse richten sich nach dem Namen: Geben Sie der Datei ihre Endung.</translation>
    </message>
    <message>
        <source>The podcast:guid &quot;%1&quot; is not a UUID. Write the UUID made from the feed&apos;s address (the Podcast tab of the channel window makes it).</source>
        <translation>Die podcast:guid „%1“ ist keine UUID. Schreiben Sie die aus der Adresse des Feeds gebildete UUID (die Registerkarte Podcast des Kanalfensters bildet sie).</translation>
    </message>
    <message>
        <source>&lt;podcast:locked&gt; holds &quot;%1&quot;. Write yes (other directories may not take the feed over) or no.</source>
        <translation>&lt;podcast:locked&gt; enthält „%1“. Schreiben Sie yes (andere Verzeichnisse dürfen den Feed nicht übernehmen) oder no.</translation>
    </message>
    <message>
        <source>The funding text is %1 characters long; apps show at most %2. Shorten it.</source>
        <translation>Der Unterstützungstext ist %1 Zeichen lang; Apps zeigen höchstens %2. Kürzen Sie ihn.</translation>
    </message>
    <message>
        <source>&lt;itunes:explicit&gt; holds &quot;%1&quot;. Write true or false.</source>
        <translation>&lt;itunes:explicit&gt; enthält „%1“. Schreiben Sie true oder false.</translation>
    </message>
    <message>
        <source>The description is %1 bytes long; directories take at most %2. Shorten it.</source>
        <translation>Die Beschreibung ist %1 Bytes lang; Verzeichnisse nehmen höchstens %2. Kürzen Sie sie.</translation>
    </message>
    <message>
        <source>The date &quot;%1&quot; has a two-digit year or a one-letter zone, which RFC 2822 no longer allows. Write it as &quot;Tue, 09 Dec 2003 14:05:09 GMT&quot;.</source>
        <translation>Das Datum „%1“ hat eine zweistellige Jahreszahl oder eine Zone aus einem Buchstaben, was RFC 2822 nicht mehr erlaubt. Schreiben Sie es als &quot;Tue, 09 Dec 2003 14:05:09 GMT&quot;.</translation>
    </message>
    <message>
        <source>The episode has no &lt;guid&gt;. Give it one that never changes, or apps download it again whenever its title or link changes.</source>
        <translation>Die Episode hat kein &lt;guid&gt;. Geben Sie ihr eines, das sich nie ändert, sonst laden Apps sie bei jeder Änderung von Titel oder Link erneut herunter.</translation>
    </message>
    <message>
        <source>The episode has no &lt;pubDate&gt;. Add its publication date, so apps put it in order.</source>
        <translation>Die Episode hat kein &lt;pubDate&gt;. Fügen Sie ihr Veröffentlichungsdatum hinzu, damit Apps sie richtig einordnen.</translation>
    </message>
    <message>
        <source>The enclosure&apos;s length is missing or 0. Write the size of the media file in bytes.</source>
        <translation>Die length des enclosure fehlt oder ist 0. Schreiben Sie die Größe der Mediendatei in Bytes.</translation>
    </message>
    <message>
        <source>The enclosure&apos;s length &quot;%1&quot; is no number of bytes. Write the size of the media file in bytes, digits only.</source>
        <translation>Die length „%1“ des enclosure ist keine Anzahl von Bytes. Schreiben Sie die Größe der Mediendatei in Bytes, nur mit Ziffern.</translation>
    </message>
    <message>
        <source>The enclosure&apos;s length %1 looks like the episode&apos;s duration in seconds. Write the size of the media file in bytes.</source>
        <translation>Die length %1 des enclosure sieht nach der Dauer der Episode in Sekunden aus. Schreiben Sie die Größe der Mediendatei in Bytes.</translation>
    </message>
    <message>
        <source>The channel has no &lt;itunes:image&gt;. Add the podcast&apos;s artwork, a square JPEG or PNG picture of 1400 to 3000 pixels: &lt;itunes:image href=&quot;https://...&quot;/&gt;.</source>
        <translation>Der Kanal hat kein &lt;itunes:image&gt;. Fügen Sie das Podcast-Bild hinzu, ein quadratisches JPEG- oder PNG-Bild von 1400 bis 3000 Pixeln: &lt;itunes:image href=&quot;https://...&quot;/&gt;.</translation>
    </message>
    <message>
        <source>The channel has no &lt;itunes:category&gt;. Add one from the directory&apos;s list, for example &lt;itunes:category text=&quot;Technology&quot;/&gt;.</source>
        <translation>Der Kanal hat keine &lt;itunes:category&gt;. Fügen Sie eine aus der Liste des Verzeichnisses hinzu, etwa &lt;itunes:category text=&quot;Technology&quot;/&gt;.</translation>
    </message>
    <message>
        <source>The channel has no &lt;itunes:explicit&gt;. Add &lt;itunes:explicit&gt;false&lt;/itunes:explicit&gt;, or true when the podcast holds explicit content.</source>
        <translation>Der Kanal hat kein &lt;itunes:explicit&gt;. Fügen Sie &lt;itunes:explicit&gt;false&lt;/itunes:explicit&gt; hinzu, oder true, wenn der Podcast anstößige Inhalte hat.</translation>
    </message>
    <message>
        <source>The podcast:guid &quot;%1&quot; is not the one made from the feed&apos;s address %2, which is &quot;%3&quot;. Keep it when the feed moved there; a new podcast takes the one made from its address.</source>
        <translation>Die podcast:guid „%1“ ist nicht die aus der Feed-Adresse %2 gebildete, die „%3“ lautet. Behalten Sie sie, wenn der Feed dorthin umgezogen ist; ein neuer Podcast nimmt die aus seiner Adresse gebildete.</translation>
    </message>
    <message>
        <source>The feed does not declare the itunes namespace. Add xmlns:itunes=&quot;http://www.itunes.com/dtds/podcast-1.0.dtd&quot; to the rss element: podcast directories need it.</source>
        <translation>Der Feed deklariert den Namensraum itunes nicht. Fügen Sie dem rss-Element xmlns:itunes=&quot;http://www.itunes.com/dtds/podcast-1.0.dtd&quot; hinzu: Podcast-Verzeichnisse brauchen ihn.</translation>
    </message>
    <message>
        <source>The feed does not declare the content namespace. Add xmlns:content=&quot;http://purl.org/rss/1.0/modules/content/&quot; to the rss element, as directories expect.</source>
        <translation>Der Feed deklariert den Namensraum content nicht. Fügen Sie dem rss-Element xmlns:content=&quot;http://purl.org/rss/1.0/modules/content/&quot; hinzu, wie Verzeichnisse es erwarten.</translation>
    </message>
    <message>
        <source>The item has no &lt;enclosure&gt;, so directories leave it out. Add the episode&apos;s media file, or remove the item.</source>
        <translation>Das Element hat kein &lt;enclosure&gt;, daher lassen Verzeichnisse es aus. Fügen Sie die Mediendatei der Episode hinzu oder entfernen Sie das Element.</translation>
    </message>
    <message>
        <source>The podcast has no episode: no item holds an &lt;enclosure&gt;. Add an episode with its media file.</source>
        <translation>Der Podcast hat keine Episode: kein Element enthält ein &lt;enclosure&gt;. Fügen Sie eine Episode mit ihrer Mediendatei hinzu.</translation>
    </message>
    <message>
        <source>The artwork address &quot;%1&quot; is not an absolute web address. Put the picture on the web server and give its full http:// or https:// address.</source>
        <translation>Die Bildadresse „%1“ ist keine absolute Webadresse. Legen Sie das Bild auf den Webserver und geben Sie seine vollständige http://- oder https://-Adresse an.</translation>
    </message>
    <message>
        <source>The artwork could not be read (%1), so its size and format are not checked.</source>
        <translation>Das Bild konnte nicht gelesen werden (%1), daher sind Größe und Format nicht geprüft.</translation>
    </message>
    <message>
        <source>The artwork is not a JPEG or PNG picture. Save it as JPEG or PNG.</source>
        <translation>Das Bild ist kein JPEG- oder PNG-Bild. Speichern Sie es als JPEG oder PNG.</translation>
    </message>
    <message>
        <source>The artwork is %1 x %2 pixels: it must be square. Crop it to equal width and height.</source>
        <translation>Das Bild hat %1 x %2 Pixel: Es muss quadratisch sein. Schneiden Sie es auf gleiche Breite und Höhe zu.</translation>
    </message>
    <message>
        <source>The artwork is %1 x %2 pixels; directories take 1400 to 3000 pixels a side. Scale it into that range.</source>
        <translation>Das Bild hat %1 x %2 Pixel; Verzeichnisse nehmen 1400 bis 3000 Pixel je Seite. Skalieren Sie es in diesen Bereich.</translation>
    </message>
    <message>
        <source>The artwork is a greyscale picture. Save it with RGB colours.</source>
        <translation>Das Bild ist ein Graustufenbild. Speichern Sie es mit RGB-Farben.</translation>
    </message>
    <message>
        <source>The artwork has CMYK colours, for print. Save it with RGB colours.</source>
        <translation>Das Bild hat CMYK-Farben für den Druck. Speichern Sie es mit RGB-Farben.</translation>
    </message>
    <message>
        <source>Checking media %1 of %2: %3</source>
        <translation>Prüfe Medium %1 von %2: %3</translation>
    </message>
    <message>
        <source>The media file %1 cannot be reached: %2. Correct the address, or upload the file.</source>
        <translation>Die Mediendatei %1 ist nicht erreichbar: %2. Korrigieren Sie die Adresse oder laden Sie die Datei hoch.</translation>
    </message>
    <message>
        <source>The server answers %1 for the media file %2. Upload the file, or correct the address.</source>
        <translation>Der Server antwortet %1 für die Mediendatei %2. Laden Sie die Datei hoch oder korrigieren Sie die Adresse.</translation>
    </message>
    <message>
        <source>The enclosure gives %1 as the length of %2, the server %3 bytes. Write the server&apos;s size in bytes.</source>
        <translation>Das enclosure gibt %1 als Länge von %2 an, der Server %3 Bytes. Schreiben Sie die Größe des Servers in Bytes.</translation>
    </message>
    <message>
        <source>no number</source>
        <translation>keine Zahl</translation>
    </message>
    <message>
        <source>The server does not send &quot;Accept-Ranges: bytes&quot; for %1, so apps can neither resume nor seek in it. Turn byte ranges on for the media files.</source>
        <translation>Der Server sendet für %1 kein &quot;Accept-Ranges: bytes&quot;, daher können Apps weder fortsetzen noch darin springen. Schalten Sie Byte-Bereiche für die Mediendateien ein.</translation>
    </message>
    <message>
        <source>Media check stopped</source>
        <translation>Medienprüfung angehalten</translation>
    </message>
    <message>
        <source>Media check done</source>
        <translation>Medienprüfung fertig</translation>
    </message>
</context>
<context>
    <name>ReferencedFileCopier</name>
    <message>
        <source>Copying image file # %1</source>
        <translation>Bilddatei Nr. %1 wird kopiert</translation>
    </message>
</context>
<context>
    <name>RegularFile</name>
    <message>
        <source>%1 is not a regular file</source>
        <translation>%1 ist keine normale Datei</translation>
    </message>
</context>
<context>
    <name>RssImport</name>
    <message>
        <source>Parsing RSS file</source>
        <translation>RSS-Datei wird gelesen</translation>
    </message>
    <message>
        <source>Parsing done, cleaning up</source>
        <translation>Lesen abgeschlossen, wird aufgeräumt</translation>
    </message>
    <message>
        <source>This does not seem to be a valid RSS file</source>
        <translation>Dies scheint keine gültige RSS-Datei zu sein</translation>
    </message>
    <message>
        <source>Saving resulting file to disk...</source>
        <translation>Ergebnisdatei wird gespeichert...</translation>
    </message>
    <message>
        <source>%1 retrieved and parsed succesfully</source>
        <translation>%1 erfolgreich abgerufen und gelesen</translation>
    </message>
    <message>
        <source>Please fill in complete url of file to be retrieved</source>
        <translation>Bitte geben Sie die vollständige URL der abzurufenden Datei ein</translation>
    </message>
    <message>
        <source>Feeds of %1 are not supported at this time.</source>
        <translation>Feeds von %1 werden derzeit nicht unterstützt.</translation>
    </message>
    <message>
        <source>It is an HTML page, not a feed.</source>
        <translation>Es ist eine HTML-Seite, kein Feed.</translation>
    </message>
    <message>
        <source>The file is empty.</source>
        <translation>Die Datei ist leer.</translation>
    </message>
    <message>
        <source>It is not a feed.</source>
        <translation>Es ist kein Feed.</translation>
    </message>
    <message>
        <source>It looks like a feed in the %1 format, but it cannot be read: %2</source>
        <translation>Es sieht wie ein Feed im Format %1 aus, kann aber nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>The feed is not well-formed (%1); it was imported as far as it could be read.</source>
        <translation>Der Feed ist nicht wohlgeformt (%1); er wurde so weit importiert, wie er gelesen werden konnte.</translation>
    </message>
</context>
<context>
    <name>ServerFields</name>
    <message>
        <source>&amp;Protocol</source>
        <translation>&amp;Protokoll</translation>
    </message>
    <message>
        <source>FTP</source>
        <translation>FTP</translation>
    </message>
    <message>
        <source>FTP over TLS</source>
        <translation>FTP über TLS</translation>
    </message>
    <message>
        <source>SFTP</source>
        <translation>SFTP</translation>
    </message>
    <message>
        <source>&amp;Server address</source>
        <translation>&amp;Serveradresse</translation>
    </message>
    <message>
        <source>Host name or address of the server, optionally followed by a colon and a port</source>
        <translation>Hostname oder Adresse des Servers, optional gefolgt von Doppelpunkt und Port</translation>
    </message>
    <message>
        <source>&amp;Username</source>
        <translation>&amp;Benutzername</translation>
    </message>
    <message>
        <source>Pass&amp;word</source>
        <translation>Pass&amp;wort</translation>
    </message>
</context>
<context>
    <name>SettingsStore</name>
    <message>
        <source>The settings file %1 is being written by another program that does not finish; nothing was written.</source>
        <translation>Die Einstellungsdatei %1 wird gerade von einem anderen Programm geschrieben, das nicht fertig wird; es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>The settings file %1 cannot be read: line %2 does not start with a quoted value name. Correct or remove the file; it is left as it is.</source>
        <translation>Die Einstellungsdatei %1 kann nicht gelesen werden: Zeile %2 beginnt nicht mit einem Wertnamen in Anführungszeichen. Korrigieren oder entfernen Sie die Datei; sie bleibt unverändert.</translation>
    </message>
    <message>
        <source>The settings file %1 cannot be read: line %2 has no &apos;=&apos; after the value name. Correct or remove the file; it is left as it is.</source>
        <translation>Die Einstellungsdatei %1 kann nicht gelesen werden: In Zeile %2 fehlt &apos;=&apos; nach dem Wertnamen. Korrigieren oder entfernen Sie die Datei; sie bleibt unverändert.</translation>
    </message>
    <message>
        <source>The settings file %1 cannot be read: line %2 has a string value that is not a complete quoted text. Correct or remove the file; it is left as it is.</source>
        <translation>Die Einstellungsdatei %1 kann nicht gelesen werden: Zeile %2 hat einen Zeichenkettenwert, der kein vollständiger Text in Anführungszeichen ist. Korrigieren oder entfernen Sie die Datei; sie bleibt unverändert.</translation>
    </message>
    <message>
        <source>The settings file %1 cannot be read: line %2 has an integer value that is not a whole number from -2147483648 to 2147483647. Correct or remove the file; it is left as it is.</source>
        <translation>Die Einstellungsdatei %1 kann nicht gelesen werden: Zeile %2 hat einen Ganzzahlwert, der keine ganze Zahl von -2147483648 bis 2147483647 ist. Korrigieren oder entfernen Sie die Datei; sie bleibt unverändert.</translation>
    </message>
    <message>
        <source>The settings file %1 cannot be read: line %2 has the type &quot;%3&quot;; only string and integer are known. Correct or remove the file; it is left as it is.</source>
        <translation>Die Einstellungsdatei %1 kann nicht gelesen werden: Zeile %2 hat den Typ „%3“; bekannt sind nur string und integer. Korrigieren oder entfernen Sie die Datei; sie bleibt unverändert.</translation>
    </message>
    <message>
        <source>The settings file %1 cannot be read: line %2 has text after the value. Correct or remove the file; it is left as it is.</source>
        <translation>Die Einstellungsdatei %1 kann nicht gelesen werden: Zeile %2 hat Text nach dem Wert. Korrigieren oder entfernen Sie die Datei; sie bleibt unverändert.</translation>
    </message>
    <message>
        <source>Cannot open file %1: %2</source>
        <translation>Die Datei %1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>The settings file %1 cannot be read: line %2 has a key without its closing &apos;]&apos;. Correct or remove the file; it is left as it is.</source>
        <translation>Die Einstellungsdatei %1 kann nicht gelesen werden: Zeile %2 hat einen Schlüssel ohne schließendes &apos;]&apos;. Korrigieren oder entfernen Sie die Datei; sie bleibt unverändert.</translation>
    </message>
    <message>
        <source>The settings file %1 cannot be read: line %2 has an empty key path. Correct or remove the file; it is left as it is.</source>
        <translation>Die Einstellungsdatei %1 kann nicht gelesen werden: Zeile %2 hat einen leeren Schlüsselpfad. Korrigieren oder entfernen Sie die Datei; sie bleibt unverändert.</translation>
    </message>
    <message>
        <source>The settings file %1 cannot be read: line %2 holds a value before any [key]. Correct or remove the file; it is left as it is.</source>
        <translation>Die Einstellungsdatei %1 kann nicht gelesen werden: Zeile %2 enthält einen Wert vor jedem [Schlüssel]. Korrigieren oder entfernen Sie die Datei; sie bleibt unverändert.</translation>
    </message>
    <message>
        <source>Invalid data type for &quot;%1&quot; under %2: it is a string value, an integer value was expected (settings file %3).</source>
        <translation>Ungültiger Datentyp für „%1“ unter %2: Es ist ein Zeichenkettenwert, erwartet wurde ein Ganzzahlwert (Einstellungsdatei %3).</translation>
    </message>
    <message>
        <source>Invalid data type for &quot;%1&quot; under %2: it is an integer value, a string value was expected (settings file %3).</source>
        <translation>Ungültiger Datentyp für „%1“ unter %2: Es ist ein Ganzzahlwert, erwartet wurde ein Zeichenkettenwert (Einstellungsdatei %3).</translation>
    </message>
    <message>
        <source>Invalid settings key &quot;%1&quot;.</source>
        <translation>Ungültiger Einstellungsschlüssel „%1“.</translation>
    </message>
    <message>
        <source>The value &quot;%1&quot; under %2 does not exist.</source>
        <translation>Der Wert „%1“ unter %2 ist nicht vorhanden.</translation>
    </message>
</context>
<context>
    <name>SyncPanel</name>
    <message>
        <source>&amp;Remove files from the server that are no longer published</source>
        <translation>Nicht mehr veröffentlichte Dateien vom Server &amp;entfernen</translation>
    </message>
    <message>
        <source>Only files this program uploaded to this folder are removed; more than 256 are asked about first.</source>
        <translation>Entfernt werden nur Dateien, die dieses Programm in diesen Ordner hochgeladen hat; bei mehr als 256 wird zuerst nachgefragt.</translation>
    </message>
    <message>
        <source>What the upload will send and remove</source>
        <translation>Was das Hochladen senden und entfernen wird</translation>
    </message>
    <message>
        <source>This file</source>
        <translation>Diese Datei</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Alle Dateien</translation>
    </message>
    <message>
        <source>%v / %m</source>
        <translation>%v / %m</translation>
    </message>
    <message>
        <source>All bytes</source>
        <translation>Alle Bytes</translation>
    </message>
    <message>
        <source>Time left</source>
        <translation>Restzeit</translation>
    </message>
</context>
<context>
    <name>TKLocalizerOnFly</name>
    <message>
        <source>LANGUAGE_NAME</source>
        <translation>Deutsch</translation>
    </message>
</context>
<context>
    <name>Tchannelchild</name>
    <message>
        <source>Channel tree</source>
        <translation>Kanalbaum</translation>
    </message>
    <message>
        <source>font-weight: bold; padding: 4px;</source>
        <translation>font-weight: bold; padding: 4px;</translation>
    </message>
    <message>
        <source>Expand tree</source>
        <translation>Baum aufklappen</translation>
    </message>
    <message>
        <source>Collapse tree</source>
        <translation>Baum zuklappen</translation>
    </message>
    <message>
        <source>Channel information</source>
        <translation>Kanalinformationen</translation>
    </message>
    <message>
        <source>Channel information </source>
        <translation>Kanalinformationen </translation>
    </message>
    <message>
        <source>Channel title</source>
        <translation>Kanaltitel</translation>
    </message>
    <message>
        <source>Link to channel&apos;s website</source>
        <translation>Website des Kanals</translation>
    </message>
    <message>
        <source>Description of channel</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Managing editor</source>
        <translation>Redaktion</translation>
    </message>
    <message>
        <source>Email address for person responsible for editorial content</source>
        <translation>E-Mail-Adresse der Person, die für den redaktionellen Inhalt verantwortlich ist</translation>
    </message>
    <message>
        <source>Webmaster</source>
        <translation>Webmaster</translation>
    </message>
    <message>
        <source>Email address for person responsible for technical issues relating to channel</source>
        <translation>E-Mail-Adresse der Person, die für technische Fragen zum Kanal verantwortlich ist</translation>
    </message>
    <message>
        <source>Copyright</source>
        <translation>Copyright</translation>
    </message>
    <message>
        <source>Copyright notice for content in the channel</source>
        <translation>Urheberrechtsvermerk für den Inhalt des Kanals</translation>
    </message>
    <message>
        <source>Publishing date</source>
        <translation>Veröffentlicht am</translation>
    </message>
    <message>
        <source>Insert current date &amp;&amp; time</source>
        <translation>Heutiges Datum</translation>
    </message>
    <message>
        <source>Insert current date &amp; time</source>
        <translation>Aktuelles Datum &amp; Uhrzeit einfügen</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Time to live (TTL)</source>
        <translation>Gültigkeitsdauer (TTL)</translation>
    </message>
    <message>
        <source>30</source>
        <translation>30</translation>
    </message>
    <message>
        <source>60</source>
        <translation>60</translation>
    </message>
    <message>
        <source>90</source>
        <translation>90</translation>
    </message>
    <message>
        <source>120</source>
        <translation>120</translation>
    </message>
    <message>
        <source>150</source>
        <translation>150</translation>
    </message>
    <message>
        <source>180</source>
        <translation>180</translation>
    </message>
    <message>
        <source>210</source>
        <translation>210</translation>
    </message>
    <message>
        <source>Process, export,  &amp;&amp; save feed information</source>
        <translation>Exportieren &amp;&amp; speichern</translation>
    </message>
    <message>
        <source>Process, export,  &amp; save feed information</source>
        <translation>Feed-Daten verarbeiten, exportieren &amp; speichern</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>Close without saving</source>
        <translation>Schließen ohne Speichern</translation>
    </message>
    <message>
        <source>Close file without saving</source>
        <translation>Datei schließen, ohne zu speichern</translation>
    </message>
    <message>
        <source>Edit feed item</source>
        <translation>Feed-Eintrag bearbeiten</translation>
    </message>
    <message>
        <source>Edit selected feed item data</source>
        <translation>Daten des gewählten Feed-Eintrags bearbeiten</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Title of article</source>
        <translation>Titel des Artikels</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>Link local document</source>
        <translation>Lokale Datei verlinken</translation>
    </message>
    <message>
        <source>Retrieve link from browser history</source>
        <translation>Aus dem Browserverlauf</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Short descriptive text of article (500 chars max)</source>
        <translation>Kurze Beschreibung des Artikels (höchstens 500 Zeichen)</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message>
        <source>Category of article</source>
        <translation>Kategorie des Artikels</translation>
    </message>
    <message>
        <source>Author</source>
        <translation>Autor</translation>
    </message>
    <message>
        <source>The authors name and email address (name (emailaddress))</source>
        <translation>Name und E-Mail-Adresse des Autors (Name (E-Mail-Adresse))</translation>
    </message>
    <message>
        <source>Article</source>
        <translation>Artikel</translation>
    </message>
    <message>
        <source>Update feed items</source>
        <translation>Feed-Einträge aktualisieren</translation>
    </message>
    <message>
        <source>Cancel without making changes</source>
        <translation>Abbrechen ohne Änderungen</translation>
    </message>
    <message>
        <source>New feed item</source>
        <translation>Neuer Feed-Eintrag</translation>
    </message>
    <message>
        <source>Add item to feed</source>
        <translation>Eintrag zum Feed hinzufügen</translation>
    </message>
    <message>
        <source>Clear entries in edit boxes</source>
        <translation>Eingabefelder leeren</translation>
    </message>
    <message>
        <source>&amp;Delete section</source>
        <translation>Abschnitt &amp;löschen</translation>
    </message>
    <message>
        <source>Edit selected row</source>
        <translation>Gewählte Zeile bearbeiten</translation>
    </message>
    <message>
        <source>Validate feed</source>
        <translation>Feed prüfen</translation>
    </message>
    <message>
        <source>New title</source>
        <translation>Neuer Titel</translation>
    </message>
    <message>
        <source>Description of feed</source>
        <translation>Beschreibung des Feeds</translation>
    </message>
    <message>
        <source>en-us</source>
        <translation>en-us</translation>
    </message>
    <message>
        <source>Cannot export to &quot;%1&quot;: the file name is empty. Choose a name such as news.rss.</source>
        <translation>Export nach „%1“ nicht möglich: Der Dateiname ist leer. Wählen Sie einen Namen wie news.rss.</translation>
    </message>
    <message>
        <source>Exporting and saving RSS file</source>
        <translation>RSS-Datei wird exportiert und gespeichert</translation>
    </message>
    <message>
        <source>File %1 succesfully exported to RSS format, Data has been saved.</source>
        <translation>Die Datei %1 wurde erfolgreich ins RSS-Format exportiert, die Daten wurden gespeichert.</translation>
    </message>
    <message>
        <source>RSS files (*.rss);;XML file (*.xml)</source>
        <translation>RSS-Dateien (*.rss);;XML-Datei (*.xml)</translation>
    </message>
    <message>
        <source>Add &amp;image section</source>
        <translation>&amp;Bildabschnitt hinzufügen</translation>
    </message>
</context>
<context>
    <name>TemplateFiles</name>
    <message>
        <source>Cannot open file %1</source>
        <translation>Die Datei %1 kann nicht geöffnet werden</translation>
    </message>
</context>
<context>
    <name>Tfrm_about</name>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
</context>
<context>
    <name>Tfrm_article</name>
    <message>
        <source>Blog Tool</source>
        <translation>Blog-Werkzeug</translation>
    </message>
    <message>
        <source>Add blog information to current article</source>
        <translation>Blog-Angaben zum aktuellen Artikel hinzufügen</translation>
    </message>
    <message>
        <source>Add entry</source>
        <translation>Eintrag hinzufügen</translation>
    </message>
    <message>
        <source>Save changes to blog database</source>
        <translation>Änderungen in der Blog-Datenbank speichern</translation>
    </message>
    <message>
        <source>Save changes</source>
        <translation>Änderungen speichern</translation>
    </message>
    <message>
        <source>Delete selected entry</source>
        <translation>Gewählten Eintrag löschen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Repair blogging database</source>
        <translation>Blog-Datenbank reparieren</translation>
    </message>
    <message>
        <source>Repair</source>
        <translation>Reparieren</translation>
    </message>
    <message>
        <source>Publish Blog to your server</source>
        <translation>Blog auf Ihrem Server veröffentlichen</translation>
    </message>
    <message>
        <source>Publish</source>
        <translation>Veröffentlichen</translation>
    </message>
    <message>
        <source>Configure blog data</source>
        <translation>Blog-Daten einstellen</translation>
    </message>
    <message>
        <source>Configure</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Enter your title here</source>
        <translation>Geben Sie hier Ihren Titel ein</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message>
        <source>Author</source>
        <translation>Autor</translation>
    </message>
    <message>
        <source>Article link</source>
        <translation>Link zum Artikel</translation>
    </message>
    <message>
        <source>http://</source>
        <translation>http://</translation>
    </message>
    <message>
        <source>Retrieve link from browser history</source>
        <translation>Link aus dem Browserverlauf holen</translation>
    </message>
    <message>
        <source>Link description</source>
        <translation>Linkbeschreibung</translation>
    </message>
    <message>
        <source>Enter link description here</source>
        <translation>Geben Sie hier die Linkbeschreibung ein</translation>
    </message>
    <message>
        <source>Change font</source>
        <translation>Schriftart ändern</translation>
    </message>
    <message>
        <source>Change fontsize</source>
        <translation>Schriftgröße ändern</translation>
    </message>
    <message>
        <source>Change text color</source>
        <translation>Textfarbe ändern</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Fett</translation>
    </message>
    <message>
        <source>B</source>
        <translation>F</translation>
    </message>
    <message>
        <source>Italics</source>
        <translation>Kursiv</translation>
    </message>
    <message>
        <source>I</source>
        <translation>K</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>Unterstrichen</translation>
    </message>
    <message>
        <source>U</source>
        <translation>U</translation>
    </message>
    <message>
        <source>Strikethru</source>
        <translation>Durchgestrichen</translation>
    </message>
    <message>
        <source>S</source>
        <translation>D</translation>
    </message>
    <message>
        <source>Align left</source>
        <translation>Linksbündig</translation>
    </message>
    <message>
        <source>Align center</source>
        <translation>Zentriert</translation>
    </message>
    <message>
        <source>Align right</source>
        <translation>Rechtsbündig</translation>
    </message>
    <message>
        <source>Insert image</source>
        <translation>Bild einfügen</translation>
    </message>
    <message>
        <source>Insert link</source>
        <translation>Link einfügen</translation>
    </message>
    <message>
        <source>Load page...</source>
        <translation>Seite laden...</translation>
    </message>
    <message>
        <source>Double-click a day to give the selected entry that date</source>
        <translation>Doppelklicken Sie auf einen Tag, um dem gewählten Eintrag dieses Datum zu geben</translation>
    </message>
    <message>
        <source>Active Items</source>
        <translation>Aktive Einträge</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <source>Archived items</source>
        <translation>Archivierte Einträge</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Blog Actions</source>
        <translation>&amp;Blog-Aktionen</translation>
    </message>
    <message>
        <source>Exit Blog tool</source>
        <translation>Blog-Werkzeug beenden</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Ausschneiden</translation>
    </message>
    <message>
        <source>Ctrl+X</source>
        <translation>Ctrl+X</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>Ctrl+C</source>
        <translation>Ctrl+C</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>Ctrl+V</source>
        <translation>Ctrl+V</translation>
    </message>
    <message>
        <source>Compact database</source>
        <translation>Datenbank komprimieren</translation>
    </message>
    <message>
        <source>&amp;Publish Blog</source>
        <translation>Blog &amp;veröffentlichen</translation>
    </message>
    <message>
        <source>&amp;Edit selected entry</source>
        <translation>Gewählten Eintrag &amp;bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Create new entry</source>
        <translation>Neuen Eintrag &amp;anlegen</translation>
    </message>
    <message>
        <source>&amp;Delete selected entry</source>
        <translation>Gewählten Eintrag &amp;löschen</translation>
    </message>
    <message>
        <source>&amp;Toggle archive status</source>
        <translation>Archivstatus &amp;umschalten</translation>
    </message>
    <message>
        <source>Toggle archive status</source>
        <translation>Archivstatus umschalten</translation>
    </message>
    <message>
        <source>Entry date</source>
        <translation>Datum des Eintrags</translation>
    </message>
    <message>
        <source>Date and time of the entry selected in the list; type new ones and press Enter to save them</source>
        <translation>Datum und Uhrzeit des in der Liste gewählten Eintrags; neue eingeben und mit der Eingabetaste speichern</translation>
    </message>
</context>
<context>
    <name>Tfrm_blogconfig</name>
    <message>
        <source>Blog Configuration</source>
        <translation>Blog-Einstellungen</translation>
    </message>
    <message>
        <source>The name, owner and e-mail address of your blog appear on its published pages.</source>
        <translation>Name, Inhaber und E-Mail-Adresse Ihres Blogs erscheinen auf seinen veröffentlichten Seiten.</translation>
    </message>
    <message>
        <source>Blogname</source>
        <translation>Name des Blogs</translation>
    </message>
    <message>
        <source>Name of blog owner</source>
        <translation>Name des Blog-Inhabers</translation>
    </message>
    <message>
        <source>Email Address</source>
        <translation>E-Mail-Adresse</translation>
    </message>
    <message>
        <source>&amp;Change data</source>
        <translation>Daten ä&amp;ndern</translation>
    </message>
    <message>
        <source>C&amp;ancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>Tfrm_busy</name>
    <message>
        <source>Loading document</source>
        <translation>Dokument wird geladen</translation>
    </message>
    <message>
        <source>Loading webdocument, one moment please</source>
        <translation>Webdokument wird geladen, einen Moment bitte</translation>
    </message>
</context>
<context>
    <name>Tfrm_config</name>
    <message>
        <source>Configuration</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Your name</source>
        <translation>Ihr Name</translation>
    </message>
    <message>
        <source>Your name will be used in the managing editor entries, leave blank for manual input</source>
        <translation>Ihr Name wird als verantwortlicher Redakteur eingetragen; leer lassen für manuelle Eingabe</translation>
    </message>
    <message>
        <source>Your emailaddress</source>
        <translation>Ihre E-Mail-Adresse</translation>
    </message>
    <message>
        <source>Link to your website / rss feed</source>
        <translation>Link zu Ihrer Website / Ihrem RSS-Feed</translation>
    </message>
    <message>
        <source>Check this option if you want the article editor to run in Blog mode</source>
        <translation>Aktivieren Sie diese Option, wenn der Artikeleditor im Blog-Modus laufen soll</translation>
    </message>
    <message>
        <source>Run editor in Blog mode</source>
        <translation>Editor im Blog-Modus ausführen</translation>
    </message>
    <message>
        <source>Load item article on selection</source>
        <translation>Artikel eines Eintrags bei Auswahl laden</translation>
    </message>
    <message>
        <source>&amp;Save details</source>
        <translation>Angaben &amp;speichern</translation>
    </message>
</context>
<context>
    <name>Tfrm_exportdb</name>
    <message>
        <source>Export to Database</source>
        <translation>In Datenbank exportieren</translation>
    </message>
    <message>
        <source>Output path &amp;&amp; filename</source>
        <translation>Zielpfad &amp;&amp; Dateiname</translation>
    </message>
    <message>
        <source>Output path and filename, this is where the database will be created.</source>
        <translation>Zielpfad und Dateiname; hier wird die Datenbank angelegt.</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Select output directory</source>
        <translation>Zielordner wählen</translation>
    </message>
    <message>
        <source>Table name in database</source>
        <translation>Tabellenname in der Datenbank</translation>
    </message>
    <message>
        <source>There will be two tables in the database, the first one is hardcoded and set to ChannelInformation, the second one will hold the feeditem information, you can name this table whatever you want.</source>
        <translation>Die Datenbank erhält zwei Tabellen: Die erste heißt fest ChannelInformation, die zweite nimmt die Feed-Einträge auf; diese Tabelle können Sie beliebig benennen.</translation>
    </message>
    <message>
        <source>Database version</source>
        <translation>Datenbankversion</translation>
    </message>
    <message>
        <source>Select the version you want this database to be compatible with</source>
        <translation>Wählen Sie die Version, mit der diese Datenbank kompatibel sein soll</translation>
    </message>
    <message>
        <source>Format version 30</source>
        <translation>Formatversion 30</translation>
    </message>
    <message>
        <source>Format version 40</source>
        <translation>Formatversion 40</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>Tfrm_iehistory</name>
    <message>
        <source>Insert link from browser history</source>
        <translation>Link aus dem Browserverlauf einfügen</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <translation>A&amp;ktualisieren</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>No title found</source>
        <translation>Kein Titel gefunden</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>Tfrm_imageedit</name>
    <message>
        <source>Image Properties</source>
        <translation>Bildeigenschaften</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Link (link to website)</source>
        <translation>Link (Link zur Website)</translation>
    </message>
    <message>
        <source>Url (url link to image)</source>
        <translation>URL (Adresse des Bildes)</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Höhe</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Breite</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
</context>
<context>
    <name>Tfrm_import</name>
    <message>
        <source>Import RSS resource</source>
        <translation>RSS-Quelle importieren</translation>
    </message>
    <message>
        <source>Local resource</source>
        <translation>Lokale Quelle</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Click here to load local resource</source>
        <translation>Hier klicken, um eine lokale Quelle zu laden</translation>
    </message>
    <message>
        <source>Remote resource</source>
        <translation>Entfernte Quelle</translation>
    </message>
    <message>
        <source>Fill in complete url &amp; filename to retrieve
for example http://www.example.com/news/feed.rss</source>
        <translation>Vollständige URL und Dateinamen zum Abrufen eingeben,
zum Beispiel http://www.example.com/news/feed.rss</translation>
    </message>
    <message>
        <source>Click here to retrieve and process remote resource</source>
        <translation>Hier klicken, um die entfernte Quelle abzurufen und zu verarbeiten</translation>
    </message>
    <message>
        <source>Process file</source>
        <translation>Datei verarbeiten</translation>
    </message>
</context>
<context>
    <name>Tfrm_importopml</name>
    <message>
        <source>Importing OPML Files</source>
        <translation>OPML-Dateien importieren</translation>
    </message>
    <message>
        <source>Local resource</source>
        <translation>Lokale Quelle</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Click here to load local resource</source>
        <translation>Hier klicken, um eine lokale Quelle zu laden</translation>
    </message>
    <message>
        <source>Remote resource</source>
        <translation>Entfernte Quelle</translation>
    </message>
    <message>
        <source>Fill in complete url &amp; filename to retrieve
for example http://www.example.com/lists/feeds.opml</source>
        <translation>Vollständige URL und Dateinamen zum Abrufen eingeben,
zum Beispiel http://www.example.com/lists/feeds.opml</translation>
    </message>
    <message>
        <source>Output Directory</source>
        <translation>Zielordner</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>URL / Filename </source>
        <translation>URL / Dateiname </translation>
    </message>
    <message>
        <source>Handled</source>
        <translation>Erledigt</translation>
    </message>
    <message>
        <source>Progress all files</source>
        <translation>Fortschritt aller Dateien</translation>
    </message>
    <message>
        <source>Process file</source>
        <translation>Datei verarbeiten</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>Grund</translation>
    </message>
</context>
<context>
    <name>Tfrm_publishblog</name>
    <message>
        <source>Publish Blog</source>
        <translation>Blog veröffentlichen</translation>
    </message>
    <message>
        <source>Select template</source>
        <translation>Vorlage wählen</translation>
    </message>
    <message>
        <source>Selected template</source>
        <translation>Gewählte Vorlage</translation>
    </message>
    <message>
        <source>Generator options</source>
        <translation>Erzeugungsoptionen</translation>
    </message>
    <message>
        <source>Generate RSS feed from blogs</source>
        <translation>RSS-Feed aus den Blog-Einträgen erzeugen</translation>
    </message>
    <message>
        <source>Channel title</source>
        <translation>Kanaltitel</translation>
    </message>
    <message>
        <source>Channel Description</source>
        <translation>Kanalbeschreibung</translation>
    </message>
    <message>
        <source>Remote path to blog</source>
        <translation>Entfernter Pfad zum Blog</translation>
    </message>
    <message>
        <source>Publish blog</source>
        <translation>Blog veröffentlichen</translation>
    </message>
    <message>
        <source>Preview blog after publishing</source>
        <translation>Blog nach dem Veröffentlichen in der Vorschau zeigen</translation>
    </message>
    <message>
        <source>Upload blog after publishing</source>
        <translation>Blog nach dem Veröffentlichen hochladen</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>&amp;Publish blog</source>
        <translation>Blog &amp;veröffentlichen</translation>
    </message>
    <message>
        <source>Go one step back</source>
        <translation>Einen Schritt zurück</translation>
    </message>
    <message>
        <source>Next step in process</source>
        <translation>Nächster Schritt</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>Tfrm_splash</name>
    <message>
        <source>Tidewell</source>
        <translation>Tidewell</translation>
    </message>
</context>
<context>
    <name>Tfrm_upload</name>
    <message>
        <source>Upload feed</source>
        <translation>Feed hochladen</translation>
    </message>
    <message>
        <source>&amp;Connect</source>
        <translation>&amp;Verbinden</translation>
    </message>
    <message>
        <source>Connect to server</source>
        <translation>Mit dem Server verbinden</translation>
    </message>
    <message>
        <source>&amp;Disconnect</source>
        <translation>&amp;Trennen</translation>
    </message>
    <message>
        <source>Disconnect from server</source>
        <translation>Verbindung zum Server trennen</translation>
    </message>
    <message>
        <source>Directory</source>
        <translation>Verzeichnis</translation>
    </message>
    <message>
        <source>&amp;Remote file path</source>
        <translation>Entfe&amp;rnter Dateipfad</translation>
    </message>
    <message>
        <source>Type a directory of the server and press Enter to change to it</source>
        <translation>Geben Sie ein Verzeichnis des Servers ein und drücken Sie die Eingabetaste, um dorthin zu wechseln</translation>
    </message>
    <message>
        <source>Selected &amp;feed</source>
        <translation>Ausgewählter &amp;Feed</translation>
    </message>
    <message>
        <source>&amp;Upload feed</source>
        <translation>Feed &amp;hochladen</translation>
    </message>
    <message>
        <source>Upload feed to server and disconnect</source>
        <translation>Feed auf den Server hochladen und Verbindung trennen</translation>
    </message>
    <message>
        <source>Connected to server</source>
        <translation>Mit dem Server verbunden</translation>
    </message>
    <message>
        <source>Disconnected from server..</source>
        <translation>Vom Server getrennt..</translation>
    </message>
    <message>
        <source>Error : </source>
        <translation>Fehler : </translation>
    </message>
    <message>
        <source>Info : </source>
        <translation>Info : </translation>
    </message>
    <message>
        <source> Info : </source>
        <translation> Info : </translation>
    </message>
    <message>
        <source>Operation completed..</source>
        <translation>Vorgang abgeschlossen..</translation>
    </message>
    <message>
        <source>Login error, please check servername and user details, then try <byte value="xd"/>
again.</source>
        <translation>Anmeldefehler, bitte prüfen Sie Servername und Benutzerangaben und versuchen Sie es <byte value="xd"/>
erneut.</translation>
    </message>
</context>
<context>
    <name>Tfrm_uploadblog</name>
    <message>
        <source>Upload blog</source>
        <translation>Blog hochladen</translation>
    </message>
    <message>
        <source>&amp;Remote folder</source>
        <translation>Entfe&amp;rnter Ordner</translation>
    </message>
    <message>
        <source>Folder of the server that receives the blog; a path without a leading / is taken below the folder the server starts in. Missing folders are created.</source>
        <translation>Ordner des Servers, der den Blog aufnimmt; ein Pfad ohne führenden / gilt unterhalb des Startordners des Servers. Fehlende Ordner werden angelegt.</translation>
    </message>
    <message>
        <source>Published folder</source>
        <translation>Veröffentlichter Ordner</translation>
    </message>
    <message>
        <source>&amp;Upload</source>
        <translation>&amp;Hochladen</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>C&amp;lose</source>
        <translation>Sch&amp;ließen</translation>
    </message>
</context>
<context>
    <name>Tfrm_validator</name>
    <message>
        <source>Feed validator</source>
        <translation>Feed-Prüfung</translation>
    </message>
    <message>
        <source>Feed path &amp;&amp; name</source>
        <translation>Pfad &amp;&amp; Name des Feeds</translation>
    </message>
    <message>
        <source>To select a local file click on the open button, if you want to validate a remote file then type in the full address and press enter</source>
        <translation>Um eine lokale Datei zu wählen, klicken Sie auf die Schaltfläche Öffnen; um eine entfernte Datei zu prüfen, geben Sie die vollständige Adresse ein und drücken Sie die Eingabetaste</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>&amp;Validate</source>
        <translation>&amp;Prüfen</translation>
    </message>
    <message>
        <source>#</source>
        <translation>#</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Feed check</source>
        <translation>Feed-Prüfung</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Zeile</translation>
    </message>
    <message>
        <source>What to change</source>
        <translation>Was zu ändern ist</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Art</translation>
    </message>
    <message>
        <source>Podcast check</source>
        <translation>Podcast-Prüfung</translation>
    </message>
    <message>
        <source>Check &amp;media</source>
        <translation>&amp;Medien prüfen</translation>
    </message>
    <message>
        <source>Ask the server about every episode&apos;s media file: its size and whether apps can resume it</source>
        <translation>Den Server nach der Mediendatei jeder Episode fragen: ihre Größe und ob Apps fortsetzen können</translation>
    </message>
</context>
<context>
    <name>Tmain</name>
    <message>
        <source>Tidewell</source>
        <translation>Tidewell</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Import from</source>
        <translation>Importieren aus</translation>
    </message>
    <message>
        <source>Export to</source>
        <translation>Exportieren nach</translation>
    </message>
    <message>
        <source>&amp;Blog editor</source>
        <translation>&amp;Blog-Editor</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Extras</translation>
    </message>
    <message>
        <source>Languages</source>
        <translation>Sprachen</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>Fenster</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Tool bar</source>
        <translation>Werkzeugleiste</translation>
    </message>
    <message>
        <source>&amp;New file</source>
        <translation>&amp;Neue Datei</translation>
    </message>
    <message>
        <source>Ctrl+N</source>
        <translation>Ctrl+N</translation>
    </message>
    <message>
        <source>&amp;Open file</source>
        <translation>Datei ö&amp;ffnen</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>C&amp;lose</source>
        <translation>Sch&amp;ließen</translation>
    </message>
    <message>
        <source>Close all files</source>
        <translation>Alle Dateien schließen</translation>
    </message>
    <message>
        <source>From RSS file (local or remote)</source>
        <translation>Aus RSS-Datei (lokal oder entfernt)</translation>
    </message>
    <message>
        <source>Ctrl+Alt+R</source>
        <translation>Ctrl+Alt+R</translation>
    </message>
    <message>
        <source>OPML file</source>
        <translation>OPML-Datei</translation>
    </message>
    <message>
        <source>Ctrl+Alt+O</source>
        <translation>Ctrl+Alt+O</translation>
    </message>
    <message>
        <source>From Database</source>
        <translation>Aus Datenbank</translation>
    </message>
    <message>
        <source>Ctrl+Alt+D</source>
        <translation>Ctrl+Alt+D</translation>
    </message>
    <message>
        <source>Database file (SQLite)</source>
        <translation>Datenbankdatei (SQLite)</translation>
    </message>
    <message>
        <source>Shift+Ctrl+D</source>
        <translation>Shift+Ctrl+D</translation>
    </message>
    <message>
        <source>Upload feed</source>
        <translation>Feed hochladen</translation>
    </message>
    <message>
        <source>Ctrl+U</source>
        <translation>Ctrl+U</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Alt+F4</source>
        <translation>Alt+F4</translation>
    </message>
    <message>
        <source>&amp;Start Blog tool</source>
        <translation>Blog-Werkzeug &amp;starten</translation>
    </message>
    <message>
        <source>Ctrl+A</source>
        <translation>Ctrl+A</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Alt+C</source>
        <translation>Alt+C</translation>
    </message>
    <message>
        <source>Feed Validator</source>
        <translation>Feed-Prüfung</translation>
    </message>
    <message>
        <source>Alt+F</source>
        <translation>Alt+F</translation>
    </message>
    <message>
        <source>&amp;Arrange</source>
        <translation>&amp;Anordnen</translation>
    </message>
    <message>
        <source>&amp;Cascade</source>
        <translation>Ü&amp;berlappend</translation>
    </message>
    <message>
        <source>&amp;Minimize All</source>
        <translation>Alle &amp;minimieren</translation>
    </message>
    <message>
        <source>Tile &amp;Horizontally</source>
        <translation>&amp;Horizontal anordnen</translation>
    </message>
    <message>
        <source>&amp;Tile Vertically</source>
        <translation>&amp;Vertikal anordnen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>F1</source>
        <translation>F1</translation>
    </message>
    <message>
        <source>Tidewell forums</source>
        <translation>Tidewell-Foren</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber</translation>
    </message>
    <message>
        <source>Interface languages by the Qt translation system</source>
        <translation>Oberflächensprachen über das Qt-Übersetzungssystem</translation>
    </message>
    <message>
        <source>Create new channel</source>
        <translation>Neuen Kanal anlegen</translation>
    </message>
    <message>
        <source>Creates a new rss channel</source>
        <translation>Legt einen neuen RSS-Kanal an</translation>
    </message>
    <message>
        <source>Open existing rss channel</source>
        <translation>Vorhandenen RSS-Kanal öffnen</translation>
    </message>
    <message>
        <source>Opens an existing channel (local)</source>
        <translation>Öffnet einen vorhandenen Kanal (lokal)</translation>
    </message>
    <message>
        <source>Start Blog Tool</source>
        <translation>Blog-Werkzeug starten</translation>
    </message>
    <message>
        <source>Start blog tool</source>
        <translation>Blog-Werkzeug starten</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Close current active screen</source>
        <translation>Aktives Fenster schließen</translation>
    </message>
    <message>
        <source>Untitled Article - %1</source>
        <translation>Unbenannter Artikel - %1</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save &amp;as...</source>
        <translation>Speichern &amp;unter...</translation>
    </message>
    <message>
        <source>Ctrl+Shift+S</source>
        <translation>Ctrl+Shift+S</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>Ctrl+Z</source>
        <translation>Ctrl+Z</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>Ctrl+Shift+Z</source>
        <translation>Ctrl+Shift+Z</translation>
    </message>
    <message>
        <source>Untitled %1</source>
        <translation>Unbenannt %1</translation>
    </message>
</context>
<context>
    <name>TransferServer</name>
    <message>
        <source>Unknown protocol &quot;%1&quot;: use ftp://, ftps:// or sftp://.</source>
        <translation>Unbekanntes Protokoll „%1“: Verwenden Sie ftp://, ftps:// oder sftp://.</translation>
    </message>
    <message>
        <source>The server address &quot;%1&quot; lacks a &quot;]&quot;.</source>
        <translation>Der Serveradresse „%1“ fehlt ein „]“.</translation>
    </message>
    <message>
        <source>The server address &quot;%1&quot; is not valid.</source>
        <translation>Die Serveradresse „%1“ ist ungültig.</translation>
    </message>
    <message>
        <source>No server address given.</source>
        <translation>Keine Serveradresse angegeben.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a port number (1 to 65535).</source>
        <translation>„%1“ ist keine Portnummer (1 bis 65535).</translation>
    </message>
</context>
<context>
    <name>UploadLogin</name>
    <message>
        <source>No keyring service is running, so the password cannot be kept in the desktop&apos;s keyring.

Keep it in the settings file as before? Any program you run can read it there. With No it is not stored, and you type it again next time.</source>
        <translation>Es läuft kein Schlüsselbund-Dienst, daher kann das Passwort nicht im Schlüsselbund des Desktops aufbewahrt werden.

Soll es wie bisher in der Einstellungsdatei bleiben? Dort kann jedes Programm, das Sie ausführen, es lesen. Mit Nein wird es nicht gespeichert, und Sie geben es beim nächsten Mal erneut ein.</translation>
    </message>
</context>
<context>
    <name>UploadRecord</name>
    <message>
        <source>Cannot read the upload record %1: %2</source>
        <translation>Das Hochlade-Protokoll %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>The upload record %1 is not one this program wrote.</source>
        <translation>Das Hochlade-Protokoll %1 stammt nicht von diesem Programm.</translation>
    </message>
    <message>
        <source>The upload record %1 is damaged in line %2.</source>
        <translation>Das Hochlade-Protokoll %1 ist in Zeile %2 beschädigt.</translation>
    </message>
</context>
<context>
    <name>UploadSync</name>
    <message>
        <source>To send: %1 new and %2 changed files (%3); to remove: %4 (%5)%6; unchanged: %7 (%8).</source>
        <translation>Zu senden: %1 neue und %2 geänderte Dateien (%3); zu entfernen: %4 (%5)%6; unverändert: %7 (%8).</translation>
    </message>
    <message>
        <source>, left on the server</source>
        <translation>, bleiben auf dem Server</translation>
    </message>
    <message>
        <source>  new      %1 (%2)</source>
        <translation>  neu      %1 (%2)</translation>
    </message>
    <message>
        <source>  changed  %1 (%2)</source>
        <translation>  geändert %1 (%2)</translation>
    </message>
    <message>
        <source>  remove   %1 (%2)</source>
        <translation>  entfernen %1 (%2)</translation>
    </message>
    <message>
        <source>  gone     %1 (%2), kept</source>
        <translation>  entfallen %1 (%2), bleibt</translation>
    </message>
    <message>
        <source>Name the remote folder to upload into (&quot;.&quot; is the folder the server starts in, &quot;/&quot; its top).</source>
        <translation>Geben Sie den entfernten Ordner für das Hochladen an (&quot;.&quot; ist der Startordner des Servers, &quot;/&quot; sein oberster Ordner).</translation>
    </message>
    <message>
        <source>Every file is sent again.</source>
        <translation>Alle Dateien werden erneut gesendet.</translation>
    </message>
    <message>
        <source>Nothing was uploaded: %1</source>
        <translation>Es wurde nichts hochgeladen: %1</translation>
    </message>
    <message>
        <source>the connection was closed.</source>
        <translation>die Verbindung wurde geschlossen.</translation>
    </message>
    <message>
        <source>%1 files would be removed from the server, more than %2; nothing was changed.</source>
        <translation>%1 Dateien würden vom Server entfernt, mehr als %2; es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>Cannot delete the leftover %1 on the server: %2</source>
        <translation>Der Rest %1 auf dem Server kann nicht gelöscht werden: %2</translation>
    </message>
    <message>
        <source>the upload was cancelled.</source>
        <translation>das Hochladen wurde abgebrochen.</translation>
    </message>
    <message>
        <source>%1 of %2 files sent; %3 was not: %4</source>
        <translation>%1 von %2 Dateien gesendet; %3 nicht: %4</translation>
    </message>
    <message>
        <source>Storing %1 (%2 of %3)</source>
        <translation>%1 wird gespeichert (%2 von %3)</translation>
    </message>
    <message>
        <source>Cannot open file %1</source>
        <translation>Die Datei %1 kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>%1 of %2 files removed; the upload was cancelled.</source>
        <translation>%1 von %2 Dateien entfernt; das Hochladen wurde abgebrochen.</translation>
    </message>
    <message>
        <source>Removing %1 (%2 of %3)</source>
        <translation>%1 wird entfernt (%2 von %3)</translation>
    </message>
    <message>
        <source>%1 of %2 files removed; %3 was not: %4</source>
        <translation>%1 von %2 Dateien entfernt; %3 nicht: %4</translation>
    </message>
    <message>
        <source>the server&apos;s starting folder</source>
        <translation>dem Startordner des Servers</translation>
    </message>
    <message>
        <source>Dry run: nothing was changed in %1.</source>
        <translation>Probelauf: In %1 wurde nichts geändert.</translation>
    </message>
    <message>
        <source>1 file stored (%1)</source>
        <translation>1 Datei gespeichert (%1)</translation>
    </message>
    <message>
        <source>%1 files stored (%2)</source>
        <translation>%1 Dateien gespeichert (%2)</translation>
    </message>
    <message>
        <source>%1, %2 removed, %3 unchanged in %4.</source>
        <translation>%1, %2 entfernt, %3 unverändert in %4.</translation>
    </message>
</context>
<context>
    <name>ValidationReport</name>
    <message>
        <source>Important markers are missing, validation cannot be continued.</source>
        <translation>Wichtige Marken fehlen, die Prüfung kann nicht fortgesetzt werden.</translation>
    </message>
    <message>
        <source>Congratulations, this file seems to checks out ok</source>
        <translation>Glückwunsch, diese Datei scheint in Ordnung zu sein</translation>
    </message>
    <message>
        <source>Errors in file, details are in the error display</source>
        <translation>Fehler in der Datei, Einzelheiten stehen in der Fehleranzeige</translation>
    </message>
    <message>
        <source>Errors in file, details are in the Feed check list</source>
        <translation>Fehler in der Datei, Einzelheiten stehen in der Liste „Feed-Prüfung“</translation>
    </message>
    <message>
        <source>Errors in file, details are in the Podcast check list</source>
        <translation>Fehler in der Datei, Einzelheiten stehen in der Liste „Podcast-Prüfung“</translation>
    </message>
</context>
<context>
    <name>XmlScanner</name>
    <message>
        <source>Line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <source>Cannot open file %1</source>
        <translation>Die Datei %1 kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>The file %1 is larger than %2 MB and is not read</source>
        <translation>Die Datei %1 ist größer als %2 MB und wird nicht gelesen</translation>
    </message>
    <message>
        <source>The document is empty</source>
        <translation>Das Dokument ist leer</translation>
    </message>
    <message>
        <source>The document cannot be read</source>
        <translation>Das Dokument kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>The document is larger than %1 MB and is not read</source>
        <translation>Das Dokument ist größer als %1 MB und wird nicht gelesen</translation>
    </message>
    <message>
        <source>The byte 0x%1 is not UTF-8; it was read as Windows-1252</source>
        <translation>Das Byte 0x%1 ist kein UTF-8; es wurde als Windows-1252 gelesen</translation>
    </message>
    <message>
        <source>The document is not well-formed</source>
        <translation>Das Dokument ist nicht wohlgeformt</translation>
    </message>
</context>
<context>
    <name>tidewell::blog::Tfrm_article</name>
    <message>
        <source>Black</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>Maroon</source>
        <translation>Kastanienbraun</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Olive</source>
        <translation>Oliv</translation>
    </message>
    <message>
        <source>Navy</source>
        <translation>Marineblau</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Violett</translation>
    </message>
    <message>
        <source>Teal</source>
        <translation>Blaugrün</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Grau</translation>
    </message>
    <message>
        <source>Silver</source>
        <translation>Silber</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Lime</source>
        <translation>Hellgrün</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Gelb</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Fuchsia</source>
        <translation>Fuchsia</translation>
    </message>
    <message>
        <source>Aqua</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Weiß</translation>
    </message>
    <message>
        <source>The entry being edited is no longer in the blog database (it was deleted, archived or renumbered). Add it as a new entry instead.</source>
        <translation>Der bearbeitete Eintrag ist nicht mehr in der Blog-Datenbank (er wurde gelöscht, archiviert oder neu nummeriert). Fügen Sie ihn stattdessen als neuen Eintrag hinzu.</translation>
    </message>
    <message>
        <source>Enter title here</source>
        <translation>Geben Sie hier den Titel ein</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this entry?</source>
        <translation>Möchten Sie diesen Eintrag wirklich löschen?</translation>
    </message>
    <message>
        <source>Enter url</source>
        <translation>URL eingeben</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>„%1“ ist keine gültige ganze Zahl</translation>
    </message>
    <message>
        <source>The blog entry has changed. Save the changes?</source>
        <translation>Der Blog-Eintrag wurde geändert. Änderungen speichern?</translation>
    </message>
</context>
<context>
    <name>tidewell::blog::Tfrm_publishblog</name>
    <message>
        <source>You did not define a remote path to your blog, please enter the complete path now (eg. %1 </source>
        <translation>Sie haben keinen entfernten Pfad zu Ihrem Blog angegeben, bitte geben Sie jetzt den vollständigen Pfad ein (z. B. %1)</translation>
    </message>
</context>
<context>
    <name>tidewell::channel::ArticleEditor</name>
    <message>
        <source>The file does not exist.</source>
        <translation>Die Datei ist nicht vorhanden.</translation>
    </message>
    <message>
        <source>The server answered %1.</source>
        <translation>Der Server antwortete %1.</translation>
    </message>
    <message>
        <source>The load was cancelled.</source>
        <translation>Das Laden wurde abgebrochen.</translation>
    </message>
    <message>
        <source>The page could not be loaded.</source>
        <translation>Die Seite konnte nicht geladen werden.</translation>
    </message>
    <message>
        <source>Cannot load %1: %2</source>
        <translation>%1 kann nicht geladen werden: %2</translation>
    </message>
    <message>
        <source>Hyperlink</source>
        <translation>Hyperlink</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>Adresse:</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Picture source (file or address):</source>
        <translation>Bildquelle (Datei oder Adresse):</translation>
    </message>
    <message>
        <source>Insert image</source>
        <translation>Bild einfügen</translation>
    </message>
    <message>
        <source>Pictures (*.png *.jpg *.jpeg *.gif *.webp *.svg *.bmp);;All files (*)</source>
        <translation>Bilder (*.png *.jpg *.jpeg *.gif *.webp *.svg *.bmp);;Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>tidewell::channel::ArticlePanel</name>
    <message>
        <source>B</source>
        <translation>F</translation>
    </message>
    <message>
        <source>I</source>
        <translation>K</translation>
    </message>
    <message>
        <source>U</source>
        <translation>U</translation>
    </message>
    <message>
        <source>S</source>
        <translation>D</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Fett</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Kursiv</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>Unterstrichen</translation>
    </message>
    <message>
        <source>Strike-through</source>
        <translation>Durchgestrichen</translation>
    </message>
    <message>
        <source>Align left</source>
        <translation>Linksbündig</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Zentriert</translation>
    </message>
    <message>
        <source>Align right</source>
        <translation>Rechtsbündig</translation>
    </message>
    <message>
        <source>Insert hyperlink</source>
        <translation>Hyperlink einfügen</translation>
    </message>
    <message>
        <source>Insert image</source>
        <translation>Bild einfügen</translation>
    </message>
    <message>
        <source>Save article</source>
        <translation>Artikel speichern</translation>
    </message>
    <message>
        <source>Clear article</source>
        <translation>Artikel leeren</translation>
    </message>
    <message>
        <source>Loading article, one moment please...</source>
        <translation>Artikel wird geladen, einen Moment bitte...</translation>
    </message>
    <message>
        <source>Save feed article</source>
        <translation>Feed-Artikel speichern</translation>
    </message>
    <message>
        <source>Html files (*.htm *.htm?);;All files (*)</source>
        <translation>HTML-Dateien (*.htm *.htm?);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Are you sure you want to clear the complete feed article?</source>
        <translation>Möchten Sie den gesamten Feed-Artikel wirklich leeren?</translation>
    </message>
    <message>
        <source>Link local document</source>
        <translation>Lokale Datei verlinken</translation>
    </message>
    <message>
        <source>Web files (*.htm *.htm? *.asp *.php *.php?)</source>
        <translation>Webdateien (*.htm *.htm? *.asp *.php *.php?)</translation>
    </message>
    <message>
        <source>The local filename has been linked to the main channel link.</source>
        <translation>Der lokale Dateiname wurde mit dem Hauptlink des Kanals verknüpft.</translation>
    </message>
    <message>
        <source>Make sure you upload this file to that exact location!</source>
        <translation>Laden Sie diese Datei unbedingt genau an diese Stelle hoch!</translation>
    </message>
    <message>
        <source>Article saved as %1</source>
        <translation>Artikel als %1 gespeichert</translation>
    </message>
</context>
<context>
    <name>tidewell::channel::EpisodeGroup</name>
    <message>
        <source>Episode</source>
        <translation>Episode</translation>
    </message>
    <message>
        <source>Media file:</source>
        <translation>Mediendatei:</translation>
    </message>
    <message>
        <source>Public address:</source>
        <translation>Öffentliche Adresse:</translation>
    </message>
    <message>
        <source>Media base address:</source>
        <translation>Basisadresse der Medien:</translation>
    </message>
    <message>
        <source>Length (bytes):</source>
        <translation>Länge (Bytes):</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Typ:</translation>
    </message>
    <message>
        <source>Duration:</source>
        <translation>Dauer:</translation>
    </message>
    <message>
        <source>Episode:</source>
        <translation>Episode:</translation>
    </message>
    <message>
        <source>Season:</source>
        <translation>Staffel:</translation>
    </message>
    <message>
        <source>Episode type:</source>
        <translation>Episodentyp:</translation>
    </message>
    <message>
        <source>Explicit:</source>
        <translation>Explizit:</translation>
    </message>
    <message>
        <source>Episode artwork:</source>
        <translation>Episodenbild:</translation>
    </message>
    <message>
        <source>Transcript:</source>
        <translation>Transkript:</translation>
    </message>
    <message>
        <source>Chapters:</source>
        <translation>Kapitel:</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Durchsuchen...</translation>
    </message>
    <message>
        <source>Choose the episode&apos;s audio or video file: its length, type and duration are read from it</source>
        <translation>Die Audio- oder Videodatei der Episode wählen: Länge, Typ und Dauer werden aus ihr gelesen</translation>
    </message>
    <message>
        <source>Check address</source>
        <translation>Adresse prüfen</translation>
    </message>
    <message>
        <source>Ask the server for the length and type of the public address</source>
        <translation>Den Server nach Länge und Typ der öffentlichen Adresse fragen</translation>
    </message>
    <message>
        <source>https://example.com/episodes/</source>
        <translation>https://example.com/episoden/</translation>
    </message>
    <message>
        <source>The web folder the channel&apos;s media files are published in; a chosen file&apos;s public address is this folder and the file&apos;s name. Kept with the channel, not written into the feed.</source>
        <translation>Der Webordner, in dem die Mediendateien des Kanals veröffentlicht werden; die öffentliche Adresse einer gewählten Datei ist dieser Ordner und der Dateiname. Wird mit dem Kanal gespeichert, nicht in den Feed geschrieben.</translation>
    </message>
    <message>
        <source>HH:MM:SS</source>
        <translation>HH:MM:SS</translation>
    </message>
    <message>
        <source>Address of a square JPEG or PNG picture</source>
        <translation>Adresse eines quadratischen JPEG- oder PNG-Bildes</translation>
    </message>
    <message>
        <source>Address of a transcript (.vtt, .srt, .json, .html, .txt)</source>
        <translation>Adresse eines Transkripts (.vtt, .srt, .json, .html, .txt)</translation>
    </message>
    <message>
        <source>Address of a chapters file (JSON)</source>
        <translation>Adresse einer Kapiteldatei (JSON)</translation>
    </message>
    <message>
        <source>(not set)</source>
        <translation>(nicht gesetzt)</translation>
    </message>
    <message>
        <source>Full</source>
        <translation>Vollständig</translation>
    </message>
    <message>
        <source>Trailer</source>
        <translation>Trailer</translation>
    </message>
    <message>
        <source>Bonus</source>
        <translation>Bonus</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Choose the episode&apos;s media file</source>
        <translation>Mediendatei der Episode wählen</translation>
    </message>
    <message>
        <source>Audio and video files (*.mp3 *.m4a *.mp4 *.m4v *.mov *.ogg *.oga *.opus *.flac *.pdf);;All files (*)</source>
        <translation>Audio- und Videodateien (*.mp3 *.m4a *.mp4 *.m4v *.mov *.ogg *.oga *.opus *.flac *.pdf);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Enter the media base address (the web folder the file is published in), or the file&apos;s public address.</source>
        <translation>Geben Sie die Basisadresse der Medien (den Webordner, in dem die Datei veröffentlicht wird) oder die öffentliche Adresse der Datei ein.</translation>
    </message>
    <message>
        <source>Enter the public address of the episode&apos;s media first.</source>
        <translation>Geben Sie zuerst die öffentliche Adresse der Episodenmedien ein.</translation>
    </message>
    <message>
        <source>Media and episode details</source>
        <translation>Medien und Episodenangaben</translation>
    </message>
</context>
<context>
    <name>tidewell::channel::PodcastTab</name>
    <message>
        <source>Podcast</source>
        <translation>Podcast</translation>
    </message>
    <message>
        <source>Author</source>
        <translation>Autor</translation>
    </message>
    <message>
        <source>Owner name</source>
        <translation>Name des Inhabers</translation>
    </message>
    <message>
        <source>Owner e-mail</source>
        <translation>E-Mail des Inhabers</translation>
    </message>
    <message>
        <source>Artwork</source>
        <translation>Cover</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message>
        <source>Explicit</source>
        <translation>Explizit</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Art</translation>
    </message>
    <message>
        <source>Feed address</source>
        <translation>Feed-Adresse</translation>
    </message>
    <message>
        <source>Podcast GUID</source>
        <translation>Podcast-GUID</translation>
    </message>
    <message>
        <source>Locked</source>
        <translation>Gesperrt</translation>
    </message>
    <message>
        <source>Funding text</source>
        <translation>Unterstützungstext</translation>
    </message>
    <message>
        <source>Funding address</source>
        <translation>Unterstützungsadresse</translation>
    </message>
    <message>
        <source>The name shown as the podcast&apos;s maker</source>
        <translation>Der Name, der als Macher des Podcasts angezeigt wird</translation>
    </message>
    <message>
        <source>https://example.com/cover.jpg, or a local picture</source>
        <translation>https://example.com/cover.jpg oder ein lokales Bild</translation>
    </message>
    <message>
        <source>Choose picture...</source>
        <translation>Bild wählen...</translation>
    </message>
    <message>
        <source>https://example.com/feed.xml</source>
        <translation>https://example.com/feed.xml</translation>
    </message>
    <message>
        <source>Support the show (at most 128 characters)</source>
        <translation>Unterstützen Sie die Sendung (höchstens 128 Zeichen)</translation>
    </message>
    <message>
        <source>https://example.com/support</source>
        <translation>https://example.com/support</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(keine)</translation>
    </message>
    <message>
        <source>Subcategory</source>
        <translation>Unterkategorie</translation>
    </message>
    <message>
        <source>The e-mail address directories use to reach you</source>
        <translation>Die E-Mail-Adresse, über die Verzeichnisse Sie erreichen</translation>
    </message>
    <message>
        <source>(not set)</source>
        <translation>(nicht gesetzt)</translation>
    </message>
    <message>
        <source>Yes: explicit content</source>
        <translation>Ja: explizite Inhalte</translation>
    </message>
    <message>
        <source>No: clean</source>
        <translation>Nein: unbedenklich</translation>
    </message>
    <message>
        <source>Episodic: newest first</source>
        <translation>Episodisch: neueste zuerst</translation>
    </message>
    <message>
        <source>Serial: oldest first</source>
        <translation>Seriell: älteste zuerst</translation>
    </message>
    <message>
        <source>Yes: other platforms may not import it</source>
        <translation>Ja: andere Plattformen dürfen ihn nicht übernehmen</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Made from the feed address when it is first set</source>
        <translation>Wird aus der Feed-Adresse gebildet, sobald sie zum ersten Mal gesetzt ist</translation>
    </message>
    <message>
        <source>Choose the podcast artwork</source>
        <translation>Cover des Podcasts wählen</translation>
    </message>
    <message>
        <source>Pictures (*.jpg *.jpeg *.png)</source>
        <translation>Bilder (*.jpg *.jpeg *.png)</translation>
    </message>
    <message>
        <source>%1 picture, %2 × %3 pixels: as directories want it.</source>
        <translation>%1-Bild, %2 × %3 Pixel: wie Verzeichnisse es verlangen.</translation>
    </message>
</context>
<context>
    <name>tidewell::channel::Tchannelchild</name>
    <message>
        <source>No link title entered!, please correct.</source>
        <translation>Kein Linktitel eingegeben! Bitte korrigieren.</translation>
    </message>
    <message>
        <source>No link entered!, please correct.</source>
        <translation>Kein Link eingegeben! Bitte korrigieren.</translation>
    </message>
    <message>
        <source>Cannot remove channel information, you can only delete channel items.</source>
        <translation>Die Kanalinformationen können nicht entfernt werden, nur Kanaleinträge lassen sich löschen.</translation>
    </message>
    <message>
        <source>The export failed; the channel was not saved.</source>
        <translation>Der Export ist fehlgeschlagen; der Kanal wurde nicht gespeichert.</translation>
    </message>
    <message>
        <source>The channel %1 has changed. Save the changes?</source>
        <translation>Der Kanal %1 wurde geändert. Änderungen speichern?</translation>
    </message>
    <message>
        <source>File does not exist, or has not been saved yet!</source>
        <translation>Die Datei ist nicht vorhanden oder wurde noch nicht gespeichert!</translation>
    </message>
    <message>
        <source>This channel has an image section already; edit it with &quot;Edit selected row&quot;.</source>
        <translation>Dieser Kanal hat bereits einen Bildabschnitt; bearbeiten Sie ihn mit „Gewählte Zeile bearbeiten“.</translation>
    </message>
    <message>
        <source>Item &quot;%1&quot; added to the channel.</source>
        <translation>Eintrag „%1“ zum Kanal hinzugefügt.</translation>
    </message>
    <message>
        <source>Item &quot;%1&quot; updated.</source>
        <translation>Eintrag „%1“ aktualisiert.</translation>
    </message>
    <message>
        <source>Change %1</source>
        <translation>%1 ändern</translation>
    </message>
    <message>
        <source>Add item &quot;%1&quot;</source>
        <translation>Eintrag &quot;%1&quot; hinzufügen</translation>
    </message>
    <message>
        <source>Change image properties</source>
        <translation>Bildeigenschaften ändern</translation>
    </message>
    <message>
        <source>Update item &quot;%1&quot;</source>
        <translation>Eintrag &quot;%1&quot; aktualisieren</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot;</source>
        <translation>&quot;%1&quot; löschen</translation>
    </message>
    <message>
        <source>Add image section</source>
        <translation>Bildabschnitt hinzufügen</translation>
    </message>
    <message>
        <source>This program did not write %1; it may be the feed this channel was imported from.

Replace it? Choose No to save the channel under another name.</source>
        <translation>Dieses Programm hat %1 nicht geschrieben; es ist vielleicht der Feed, aus dem dieser Kanal importiert wurde.

Ersetzen? Wählen Sie Nein, um den Kanal unter einem anderen Namen zu speichern.</translation>
    </message>
    <message>
        <source> and </source>
        <translation> und </translation>
    </message>
    <message>
        <source>Podcast</source>
        <translation>Podcast</translation>
    </message>
    <message>
        <source>Change podcast values</source>
        <translation>Podcast-Angaben ändern</translation>
    </message>
    <message>
        <source>Change the media base address</source>
        <translation>Basisadresse der Medien ändern</translation>
    </message>
</context>
<context>
    <name>tidewell::feeds::Tfrm_iehistory</name>
    <message>
        <source>No browser history found. Looked for Firefox and Chromium profiles in:
%1</source>
        <translation>Kein Browserverlauf gefunden. Nach Firefox- und Chromium-Profilen wurde gesucht in:
%1</translation>
    </message>
    <message>
        <source>No browser history found. These history files hold no pages:
%1</source>
        <translation>Kein Browserverlauf gefunden. Diese Verlaufsdateien enthalten keine Seiten:
%1</translation>
    </message>
</context>
<context>
    <name>tidewell::feeds::Tfrm_import</name>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>RSS files (*.rss);;Xml files (*.xml);;RDF files (*.rdf);;All channel files (*.xml *.rss *.rdf);;All files (*)</source>
        <translation>RSS-Dateien (*.rss);;XML-Dateien (*.xml);;RDF-Dateien (*.rdf);;Alle Kanaldateien (*.xml *.rss *.rdf);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Connecting to server..</source>
        <translation>Verbindung zum Server wird hergestellt..</translation>
    </message>
    <message>
        <source>Connection has failed, try again..</source>
        <translation>Verbindung fehlgeschlagen, versuchen Sie es erneut..</translation>
    </message>
    <message>
        <source>Invalid host name, make sure name is correct.</source>
        <translation>Ungültiger Hostname, prüfen Sie die Schreibweise.</translation>
    </message>
    <message>
        <source>Site is redirecting us.. hold on Zub..</source>
        <translation>Die Website leitet uns um.. bitte warten..</translation>
    </message>
    <message>
        <source>File succesfully retrieved, commence parsing..</source>
        <translation>Datei erfolgreich abgerufen, wird gelesen..</translation>
    </message>
    <message>
        <source>cannot retrieve requested file, check url for accuracy</source>
        <translation>die angeforderte Datei kann nicht abgerufen werden, prüfen Sie die URL</translation>
    </message>
</context>
<context>
    <name>tidewell::feeds::Tfrm_importopml</name>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>OPML Files (*.opml)</source>
        <translation>OPML-Dateien (*.opml)</translation>
    </message>
    <message>
        <source>Output Directory</source>
        <translation>Zielordner</translation>
    </message>
    <message>
        <source>Parsing file..</source>
        <translation>Datei wird gelesen..</translation>
    </message>
    <message>
        <source>Parsing RSS links..</source>
        <translation>RSS-Links werden gelesen..</translation>
    </message>
    <message>
        <source>Starting retrieval of RSS urls..</source>
        <translation>Abruf der RSS-URLs beginnt..</translation>
    </message>
    <message>
        <source>Connecting to server..</source>
        <translation>Verbindung zum Server wird hergestellt..</translation>
    </message>
    <message>
        <source>Connection failed..</source>
        <translation>Verbindung fehlgeschlagen..</translation>
    </message>
    <message>
        <source>Error..</source>
        <translation>Fehler..</translation>
    </message>
    <message>
        <source>Invalid hostname!..</source>
        <translation>Ungültiger Hostname!..</translation>
    </message>
    <message>
        <source>Queue</source>
        <translation>Wartet</translation>
    </message>
    <message>
        <source>Http</source>
        <translation>HTTP</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
</context>
<context>
    <name>tidewell::feeds::Tfrm_validator</name>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Feed files (*.rss *.xml)</source>
        <translation>Feed-Dateien (*.rss *.xml)</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>&amp;Anhalten</translation>
    </message>
    <message>
        <source>Check &amp;media</source>
        <translation>&amp;Medien prüfen</translation>
    </message>
    <message numerus="yes">
        <source>Media check stopped; %n finding(s) until then</source>
        <translation>
            <numerusform>Medienprüfung angehalten; bis dahin %n Befund</numerusform>
            <numerusform>Medienprüfung angehalten; bis dahin %n Befunde</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Media check done: %n finding(s)</source>
        <translation>
            <numerusform>Medienprüfung fertig: %n Befund</numerusform>
            <numerusform>Medienprüfung fertig: %n Befunde</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tidewell::platform::HttpClient</name>
    <message>
        <source>%1 bytes were announced</source>
        <translation>%1 Bytes wurden angekündigt</translation>
    </message>
    <message>
        <source>%1 redirected to %2: only http:// and https:// addresses are followed</source>
        <translation>%1 leitet auf %2 um: Nur http://- und https://-Adressen werden verfolgt</translation>
    </message>
    <message>
        <source>Redirected to %1</source>
        <translation>Umgeleitet auf %1</translation>
    </message>
    <message>
        <source>Requesting %1</source>
        <translation>%1 wird angefordert</translation>
    </message>
    <message>
        <source>Looking up host %1</source>
        <translation>Host %1 wird gesucht</translation>
    </message>
    <message>
        <source>Connected to %1</source>
        <translation>Verbunden mit %1</translation>
    </message>
    <message>
        <source>Connecting to %1</source>
        <translation>Verbindung mit %1 wird hergestellt</translation>
    </message>
    <message>
        <source>Host %1 not found</source>
        <translation>Host %1 nicht gefunden</translation>
    </message>
    <message>
        <source>Time-out: %1 sent fewer than %2 bytes in %3 seconds</source>
        <translation>Zeitüberschreitung: %1 sendete weniger als %2 Bytes in %3 Sekunden</translation>
    </message>
    <message>
        <source>The answer from %1 is larger than %2 bytes</source>
        <translation>Die Antwort von %1 ist größer als %2 Bytes</translation>
    </message>
    <message>
        <source>The transfer from %1 broke off before the answer was complete (%2 bytes received): %3</source>
        <translation>Die Übertragung von %1 brach ab, bevor die Antwort vollständig war (%2 Bytes empfangen): %3</translation>
    </message>
    <message>
        <source>The answer from %1 cannot be decoded: its content encoding &quot;%2&quot; is broken or unknown</source>
        <translation>Die Antwort von %1 kann nicht dekodiert werden: Ihre Inhaltskodierung „%2“ ist fehlerhaft oder unbekannt</translation>
    </message>
    <message>
        <source>Fetching %1 failed: %2</source>
        <translation>Abruf von %1 fehlgeschlagen: %2</translation>
    </message>
    <message>
        <source>Answer %1, %2 bytes</source>
        <translation>Antwort %1, %2 Bytes</translation>
    </message>
    <message>
        <source>Invalid address &quot;%1&quot;: an http:// or https:// address with a host name is needed</source>
        <translation>Ungültige Adresse „%1“: Eine http://- oder https://-Adresse mit einem Hostnamen wird benötigt</translation>
    </message>
    <message>
        <source>Too many redirects while fetching %1</source>
        <translation>Zu viele Weiterleitungen beim Abrufen von %1</translation>
    </message>
    <message>
        <source>Connection to %1 failed: %2</source>
        <translation>Verbindung zu %1 fehlgeschlagen: %2</translation>
    </message>
</context>
<context>
    <name>tidewell::platform::TransferClient</name>
    <message>
        <source>Connecting to %1</source>
        <translation>Verbindung mit %1 wird hergestellt</translation>
    </message>
    <message>
        <source>Listing %1</source>
        <translation>%1 wird aufgelistet</translation>
    </message>
    <message>
        <source>Storing %1</source>
        <translation>%1 wird gespeichert</translation>
    </message>
    <message>
        <source>The transfer was cancelled.</source>
        <translation>Die Übertragung wurde abgebrochen.</translation>
    </message>
    <message>
        <source>%1 stored</source>
        <translation>%1 gespeichert</translation>
    </message>
    <message>
        <source>Logged in to %1</source>
        <translation>Angemeldet bei %1</translation>
    </message>
    <message>
        <source>The directory listing is larger than %1 bytes.</source>
        <translation>Die Verzeichnisliste ist größer als %1 Bytes.</translation>
    </message>
    <message>
        <source>Unknown server</source>
        <translation>Unbekannter Server</translation>
    </message>
    <message>
        <source>The server %1 sent no host key.</source>
        <translation>Der Server %1 hat keinen Hostschlüssel gesendet.</translation>
    </message>
    <message>
        <source>WARNING: the host key of %1 has changed; it is now %2. The connection was refused: someone may be listening in. If the server&apos;s key was really replaced, remove its line from %3 and connect again.</source>
        <translation>WARNUNG: Der Hostschlüssel von %1 hat sich geändert; er lautet jetzt %2. Die Verbindung wurde abgelehnt: Möglicherweise hört jemand mit. Wurde der Schlüssel des Servers wirklich ersetzt, entfernen Sie seine Zeile aus %3 und verbinden Sie sich erneut.</translation>
    </message>
    <message>
        <source>The server %1 is not known yet. Its %2 host key has the fingerprint
%3
Do you trust this server and want to connect to it?</source>
        <translation>Der Server %1 ist noch nicht bekannt. Sein %2-Hostschlüssel hat den Fingerabdruck
%3
Vertrauen Sie diesem Server und möchten Sie sich mit ihm verbinden?</translation>
    </message>
    <message>
        <source>The host key of %1 (%2) was not accepted.</source>
        <translation>Der Hostschlüssel von %1 (%2) wurde nicht angenommen.</translation>
    </message>
    <message>
        <source>The certificate of the server %1 cannot be verified (%2).
Its SHA-256 fingerprint is
%3
Do you trust this certificate for this server?</source>
        <translation>Das Zertifikat des Servers %1 kann nicht überprüft werden (%2).
Sein SHA-256-Fingerabdruck ist
%3
Vertrauen Sie diesem Zertifikat für diesen Server?</translation>
    </message>
    <message>
        <source>The certificate of %1 was not accepted (%2).</source>
        <translation>Das Zertifikat von %1 wurde nicht angenommen (%2).</translation>
    </message>
    <message>
        <source>The server moved fewer than %1 bytes in %2 seconds; the transfer was ended.</source>
        <translation>Der Server hat in %2 Sekunden weniger als %1 Bytes übertragen; die Übertragung wurde beendet.</translation>
    </message>
    <message>
        <source>The server holds %1 bytes of %2 after the transfer, not %3: the file was not stored whole.</source>
        <translation>Der Server hat nach der Übertragung %1 Bytes von %2, nicht %3: die Datei wurde nicht vollständig gespeichert.</translation>
    </message>
    <message>
        <source>The server confirmed %1 but does not have it: the file was not stored.</source>
        <translation>Der Server hat %1 bestätigt, hat die Datei aber nicht: sie wurde nicht gespeichert.</translation>
    </message>
    <message>
        <source>%1 arrived whole but could not be renamed to %2 on the server: %3</source>
        <translation>%1 ist vollständig angekommen, konnte auf dem Server aber nicht in %2 umbenannt werden: %3</translation>
    </message>
</context>
<context>
    <name>tidewell::shell::TKLocalizerOnFly</name>
    <message>
        <source>Specified path &quot;%1&quot; does not exist</source>
        <translation>Der angegebene Pfad „%1“ ist nicht vorhanden</translation>
    </message>
    <message>
        <source>Language file &quot;%1&quot; not found</source>
        <translation>Sprachdatei „%1“ nicht gefunden</translation>
    </message>
    <message>
        <source>Language file &quot;%1&quot; cannot be read</source>
        <translation>Die Sprachdatei „%1“ kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>Localizer is not initialized</source>
        <translation>Die Sprachschicht ist nicht initialisiert</translation>
    </message>
    <message>
        <source>Localizer Error</source>
        <translation>Sprachdatei-Fehler</translation>
    </message>
</context>
<context>
    <name>tidewell::shell::Tmain</name>
    <message>
        <source>Open channel</source>
        <translation>Kanal öffnen</translation>
    </message>
    <message>
        <source>Tidewell files (*.chf)</source>
        <translation>Tidewell-Dateien (*.chf)</translation>
    </message>
    <message>
        <source>Upload feed</source>
        <translation>Feed hochladen</translation>
    </message>
    <message>
        <source>Make sure the current feed is up to date and saved.

Do you want to upload this feed now?</source>
        <translation>Stellen Sie sicher, dass der aktuelle Feed auf dem neuesten Stand und gespeichert ist.

Möchten Sie diesen Feed jetzt hochladen?</translation>
    </message>
    <message>
        <source>No web browser could be started to show the manual. Open this file in a browser:
%1</source>
        <translation>Es konnte kein Webbrowser gestartet werden, um das Handbuch anzuzeigen. Öffnen Sie diese Datei in einem Browser:
%1</translation>
    </message>
    <message>
        <source>Opened %1</source>
        <translation>%1 geöffnet</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Rückgängig: %1</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>&amp;Wiederholen: %1</translation>
    </message>
</context>
<context>
    <name>tidewell::transfer::SyncPanel</name>
    <message>
        <source>%1 files that are no longer published would be removed from the server, more than %2. Remove them?</source>
        <translation>%1 nicht mehr veröffentlichte Dateien würden vom Server entfernt, mehr als %2. Entfernen?</translation>
    </message>
</context>
<context>
    <name>tidewell::transfer::Tfrm_exportdb</name>
    <message>
        <source>Select output directory</source>
        <translation>Zielordner wählen</translation>
    </message>
</context>
<context>
    <name>tidewell::transfer::Tfrm_upload</name>
    <message>
        <source>You have no feed to upload</source>
        <translation>Sie haben keinen Feed zum Hochladen</translation>
    </message>
    <message>
        <source>No feed selected</source>
        <translation>Kein Feed ausgewählt</translation>
    </message>
    <message>
        <source>Connect and choose a directory to see what the upload will send</source>
        <translation>Verbinden Sie sich und wählen Sie ein Verzeichnis, um zu sehen, was das Hochladen senden wird</translation>
    </message>
</context>
</TS>
